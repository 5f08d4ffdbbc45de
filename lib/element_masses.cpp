/*
 * Finds an element's average mass in a constant table and judges from it whether an absolute
 * isotopic mass can be stored. isotopic_mass_fits takes its bounds from the header's inline
 * helpers, which check_isotopic_mass also uses, so the two agree on the range.
 */
#include "lib/element_masses.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace tavelo {

namespace {

struct ElementMass {
    const char* symbol;
    int mass;
};

// Read off the InChI library: the absolute mass for which it writes the
// isotope shift "+0", element by element up to the last one it knows.
const ElementMass AVERAGE_MASSES[] = {
    {"H", 1},    {"He", 4},   {"Li", 7},   {"Be", 9},   {"B", 11},   {"C", 12},   {"N", 14},   {"O", 16},   {"F", 19},
    {"Ne", 20},  {"Na", 23},  {"Mg", 24},  {"Al", 27},  {"Si", 28},  {"P", 31},   {"S", 32},   {"Cl", 35},  {"Ar", 40},
    {"K", 39},   {"Ca", 40},  {"Sc", 45},  {"Ti", 48},  {"V", 51},   {"Cr", 52},  {"Mn", 55},  {"Fe", 56},  {"Co", 59},
    {"Ni", 59},  {"Cu", 64},  {"Zn", 65},  {"Ga", 70},  {"Ge", 73},  {"As", 75},  {"Se", 79},  {"Br", 80},  {"Kr", 84},
    {"Rb", 85},  {"Sr", 88},  {"Y", 89},   {"Zr", 91},  {"Nb", 93},  {"Mo", 96},  {"Tc", 98},  {"Ru", 101}, {"Rh", 103},
    {"Pd", 106}, {"Ag", 108}, {"Cd", 112}, {"In", 115}, {"Sn", 119}, {"Sb", 122}, {"Te", 128}, {"I", 127},  {"Xe", 131},
    {"Cs", 133}, {"Ba", 137}, {"La", 139}, {"Ce", 140}, {"Pr", 141}, {"Nd", 144}, {"Pm", 145}, {"Sm", 150}, {"Eu", 152},
    {"Gd", 157}, {"Tb", 159}, {"Dy", 163}, {"Ho", 165}, {"Er", 167}, {"Tm", 169}, {"Yb", 173}, {"Lu", 175}, {"Hf", 178},
    {"Ta", 181}, {"W", 184},  {"Re", 186}, {"Os", 190}, {"Ir", 192}, {"Pt", 195}, {"Au", 197}, {"Hg", 201}, {"Tl", 204},
    {"Pb", 207}, {"Bi", 209}, {"Po", 209}, {"At", 210}, {"Rn", 222}, {"Fr", 223}, {"Ra", 226}, {"Ac", 227}, {"Th", 232},
    {"Pa", 231}, {"U", 238},  {"Np", 237}, {"Pu", 244}, {"Am", 243}, {"Cm", 247}, {"Bk", 247}, {"Cf", 251}, {"Es", 252},
    {"Fm", 257}, {"Md", 258}, {"No", 259}, {"Lr", 260}, {"Rf", 261},
};

} // namespace

int inchi_average_mass(const std::string& element)
{
    // Compares the text itself, case included: "Cl" finds 35, while "CL" finds nothing.
    const auto found = std::find_if(std::begin(AVERAGE_MASSES), std::end(AVERAGE_MASSES),
                                    [&](const ElementMass& entry) { return element == entry.symbol; });
    // 0 can stand for an unknown symbol because the table's masses all start at 1.
    return found == std::end(AVERAGE_MASSES) ? 0 : found->mass;
}

bool isotopic_mass_fits(const std::string& element, int mass)
{
    const int average = inchi_average_mass(element);
    // The test for 0 must come first: an unknown symbol would otherwise get the range 1 to
    // ISOTOPIC_SHIFT_MAX. For a known element a mass of 0 never fits, as the lower bound is at
    // least 1; with a shift limit of 100, "C" (12) takes 1 to 112.
    return average == 0 || (mass >= lowest_isotopic_mass(average) && mass <= highest_isotopic_mass(average));
}

} // namespace tavelo
