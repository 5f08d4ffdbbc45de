/*
 * Checks the table of average masses against the InChI library itself, by building one-atom
 * molecules with a given isotopic mass and looking at the isotopic layer of the resulting InChI.
 * That layer gives the mass as a shift from the library's own average, so a wrong table entry
 * shows up as a shift other than 0. The second test fixes the range of masses accepted around that
 * average.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "lib/element_masses.h"
#include "lib/inchi_input.h"
#include "lib/reaction_component.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

// Every element the InChI library knows, in order.
const char* const ELEMENTS =
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr "
    "Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu "
    "Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf";

std::string inchi_of_isotope(const std::string& element, int mass)
{
    ReactionComponent atom;
    atom.initialize(1, false);
    inchi_set_atom(atom.inchi_input(), 0, element, 0, 0, 0, 0, 0, mass);
    return atom.inchi_string();
}

} // namespace

TEST(ElementMasses, EachAverageMassIsTheLibrarysShiftZero)
{
    std::istringstream symbols(ELEMENTS);
    std::string element;
    int count = 0;
    while (symbols >> element) {
        SCOPED_TRACE(element);
        ++count;
        // For carbon the average is 12, so mass 12 must give "/i1+0" and mass 112 must give
        // "/i1+100".
        const int mass = inchi_average_mass(element);
        ASSERT_GT(mass, 0);
        EXPECT_NE(inchi_of_isotope(element, mass).find("/i1+0"), std::string::npos);
        // The outermost masses the library stores.
        EXPECT_NE(inchi_of_isotope(element, mass + 100).find("/i1+100"), std::string::npos);
        EXPECT_NO_THROW(check_isotopic_mass<std::runtime_error>(element, mass + 100));
    }
    // Makes sure that the stream was read to its end; the two lines after it show that an unknown
    // symbol, or one in the wrong case, gives 0.
    EXPECT_EQ(count, 104);
    EXPECT_EQ(inchi_average_mass("Db"), 0);
    EXPECT_EQ(inchi_average_mass("c"), 0);
}

// The accepted range is the average mass plus or minus 100, but never below 1. Uranium, with 238,
// gets 138..338; carbon, with 12, would start at -88 and so starts at 1.
TEST(ElementMasses, MassesTheLibraryWouldTurnIntoAnotherIsotopeAreRefused)
{
    // Carbon-500 would be stored as a shift of 488 in a byte and read back as carbon-(-11).
    EXPECT_EQ(message_of<std::runtime_error>([] { check_isotopic_mass<std::runtime_error>("C", 500); }),
              "Isotopic mass of C out of range (500). Must be 1..112.");
    EXPECT_EQ(message_of<std::runtime_error>([] { check_isotopic_mass<std::runtime_error>("U", 137); }),
              "Isotopic mass of U out of range (137). Must be 138..338.");
    EXPECT_EQ(message_of<std::runtime_error>([] { check_isotopic_mass<std::runtime_error>("H", 0); }),
              "Isotopic mass of H out of range (0). Must be 1..101.");
    EXPECT_NO_THROW(check_isotopic_mass<std::runtime_error>("C", 13));
    EXPECT_NO_THROW(check_isotopic_mass<std::runtime_error>("U", 138));
    EXPECT_NO_THROW(
        check_isotopic_mass<std::runtime_error>("Qq", 500)); // left to the library, which refuses the element
}
