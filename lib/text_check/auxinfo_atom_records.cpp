#include "lib/text_check/auxinfo_atom_records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "lib/element_masses.h"

namespace tavelo::auxinfo_check {

namespace {

// A longer z of the last atom overflows the library's coordinate buffer (an x
// from 33 characters on); the library itself writes at most 10 ("-6758.9273").
constexpr int MAX_COORDINATE_LENGTH = 12;

// The library keeps isotopic masses in an AT_NUM.
constexpr int MASS_MAX = std::numeric_limits<AT_NUM>::max();
constexpr int MASS_MIN = std::numeric_limits<AT_NUM>::min();

// What an atom record holds after its charge and radical.
struct Isotopes {
    bool any = false;  // an isotopic mass, a stereo parity or isotopic hydrogens
    int hydrogens = 0; // the isotopic hydrogens
};

// The isotopic mass, the stereo parity of a structure without coordinates
// (odd, even, unknown, undefined) and the isotopic hydrogens of an atom:
// "i13", "i-8", "o", "i13e", "hd2t". The library counts hydrogen isotopes in
// three slots (protium, deuterium, tritium): a proton of mass 23 makes it
// write past them and crash.
Isotopes read_record_isotopes(LayerReader& layer, bool hydrogen)
{
    Isotopes isotopes;
    if (layer.accept('i')) {
        const bool negative = !hydrogen && layer.accept('-');
        if (hydrogen)
            layer.number_in(1, NUM_H_ISOTOPES, "isotopic mass");
        else
            layer.number_in(negative ? 1 : 0, negative ? -MASS_MIN : MASS_MAX, "isotopic mass");
        isotopes.any = true;
    }
    if (layer.accept_any("oeu?"))
        isotopes.any = true;
    for (const char isotope : {'h', 'd', 't'}) {
        if (layer.accept(isotope)) {
            // The count is left out for 1.
            isotopes.hydrogens += layer.at_digit() ? layer.number_in(2, SIGNED_CHAR_MAX, "hydrogen count") : 1;
            isotopes.any = true;
        }
    }
    return isotopes;
}

// The element symbol, which the library must know.
std::string read_record_element(LayerReader& layer)
{
    const std::string_view rest = layer.rest();
    if (rest.empty() || !is_upper(rest[0]))
        layer.malformed();
    std::size_t length = 1;
    while (length < rest.size() && is_lower(rest[length]))
        ++length;
    const std::string element(rest.substr(0, length));
    if (inchi_average_mass(element) == 0)
        layer.refuse("unknown element " + element);
    layer.skip(length);
    return element;
}

// Whether the library disconnects the element's bonds as those of a metal
// (read off the library: it keeps the bonds of these elements only).
bool is_metal(const std::string& element)
{
    static const char* const NON_METALS[] = {"H",  "He", "B",  "C",  "N",  "O",  "F",  "Ne", "Si", "P",  "S", "Cl",
                                             "Ar", "Ge", "As", "Se", "Br", "Kr", "Te", "I",  "Xe", "At", "Rn"};
    return std::none_of(std::begin(NON_METALS), std::end(NON_METALS),
                        [&](const char* symbol) { return element == symbol; });
}

// One atom: "C", "C2", "N+", "O-2", "C.2", "C+.3i13", "C.i13", "C.o", "C0hd2t".
// Returns its element.
std::string read_atom_record(LayerReader& layer)
{
    const std::string element = read_record_element(layer);
    const bool symbol_only = !layer.at_digit() && !layer.at('+') && !layer.at('-');
    const int hydrogens = layer.at_digit() ? layer.number_in(0, SIGNED_CHAR_MAX, "hydrogen count") : 0;
    // The library writes "+" and "-" for a charge of 1.
    if (layer.accept_any("+-") && layer.at_digit() && layer.signed_char_size("charge") < 2)
        layer.malformed();
    // A "." that starts no radical keeps a letter of what follows out of the
    // element symbol.
    const bool mark = layer.accept('.') && !layer.accept_any("23");
    const Isotopes isotopes = read_record_isotopes(layer, element == "H");
    if (mark && (!symbol_only || !isotopes.any))
        layer.malformed();
    // The library adds up an atom's hydrogens in a signed char too; a metal
    // with a few hundred of them crashes it.
    if (hydrogens + isotopes.hydrogens > SIGNED_CHAR_MAX)
        layer.refuse("hydrogen count out of range");
    return element;
}

// Calls read_entry with a reader for each entry of the layer and its atom:
// one entry for each atom from `first` on, each ended by ";".
template <typename ReadEntry>
void for_each_entry(const LayerReader& layer, int first, ReadEntry read_entry)
{
    std::string_view text = layer.rest();
    for (int atom = first; atom <= layer.atoms(); ++atom) {
        const std::size_t end = std::min(text.find(';'), text.size());
        LayerReader entry = layer.piece(text.substr(0, end));
        read_entry(entry, atom);
        entry.expect_end();
        if (end == text.size())
            layer.refuse("not one entry per atom");
        text.remove_prefix(end + 1);
    }
    if (!text.empty())
        layer.refuse("not one entry per atom");
}

// The bonds that layer rB lists, by atom number.
struct BondGraph {
    explicit BondGraph(int atoms)
        : neighbours(static_cast<std::size_t>(atoms) + 1), double_bonded(static_cast<std::size_t>(atoms) + 1)
    {
    }
    std::vector<std::vector<int>> neighbours;
    std::vector<std::vector<int>> double_bonded; // by double bonds of known or unknown geometry (d, w)
    // The bonds with a stereo parity, from the atom of the entry to an earlier one.
    std::vector<std::pair<int, int>> with_parity;
};

// Enters one more bond on the atom. The library enters bonds beyond an
// atom's neighbour slots over the rest of its atom record.
void add_neighbour(BondGraph& graph, int atom, int neighbour, bool double_bond)
{
    std::vector<int>& neighbours = graph.neighbours[static_cast<std::size_t>(atom)];
    if (neighbours.size() == static_cast<std::size_t>(MAX_NEIGHBOURS))
        refuse_auxinfo("more than " + int2str(MAX_NEIGHBOURS) + " bonds on atom " + int2str(atom));
    neighbours.push_back(neighbour);
    if (double_bond)
        graph.double_bonded[static_cast<std::size_t>(atom)].push_back(neighbour);
}

// The stereo parity of a bond in a structure without coordinates, that of
// the structure and that with metals disconnected: "-", "+-", "?u", "u".
// Returns whether there is one.
bool read_bond_parity(LayerReader& entry)
{
    if (entry.accept_any("-+?")) {
        entry.accept_any("-+?u");
        return true;
    }
    return entry.accept('u');
}

// The bonds of an atom to earlier atoms, in ascending order: "s1", "d2s5",
// "P3", "d-1". The library enters a bond to atom 0 at atom index -1, in front
// of its atom array, and longer digit runs wrap around to 0 or below.
void read_bonds(LayerReader& entry, int atom, BondGraph& graph)
{
    int previous = 0;
    while (!entry.at_end()) {
        if (!entry.accept_any("sdtawpnvPNV"))
            entry.malformed();
        const bool double_bond = entry.previous() == 'd' || entry.previous() == 'w';
        const bool parity = read_bond_parity(entry);
        const std::string_view run = entry.digits();
        if (run.empty())
            entry.malformed();
        const int neighbour = text_check::is_plain_number(run) ? text_check::plain_number_value(run) : 0;
        if (neighbour == 0 || neighbour >= atom)
            refuse_auxinfo("bond to atom " + std::string(run));
        if (neighbour <= previous)
            refuse_auxinfo("bonds of atom " + int2str(atom) + " not in ascending order");
        add_neighbour(graph, atom, neighbour, double_bond);
        add_neighbour(graph, neighbour, atom, double_bond);
        if (parity)
            graph.with_parity.emplace_back(atom, neighbour);
        previous = neighbour;
    }
}

// Whether the atom is the middle of cumulated double bonds: two neighbours,
// both double bonded.
bool is_cumulene_middle(const BondGraph& graph, int atom)
{
    return graph.neighbours[static_cast<std::size_t>(atom)].size() == 2 &&
        graph.double_bonded[static_cast<std::size_t>(atom)].size() == 2;
}

// Follows cumulated double bonds from `previous` through `atom` to the end of
// the chain and adds the atoms after `atom` to `chain`; returns the end and
// the chain atom before it, or atom 0 when the chain closes a ring.
std::pair<int, int> cumulene_end(const BondGraph& graph, int atom, int previous, std::vector<int>& chain)
{
    for (std::size_t step = 0; step < graph.neighbours.size(); ++step) {
        if (!is_cumulene_middle(graph, atom))
            return {atom, previous};
        const std::vector<int>& doubles = graph.double_bonded[static_cast<std::size_t>(atom)];
        const int next = doubles[0] == previous ? doubles[1] : doubles[0];
        previous = atom;
        atom = next;
        chain.push_back(atom);
    }
    return {0, 0};
}

// Whether the end of a chain, given with the chain atom before it, has a
// neighbour off the chain.
bool has_other_neighbour(const BondGraph& graph, const std::pair<int, int>& end)
{
    const std::vector<int>& neighbours = graph.neighbours[static_cast<std::size_t>(end.first)];
    return end.first != 0 && std::any_of(neighbours.begin(), neighbours.end(), [&](int n) { return n != end.second; });
}

bool is_double_bond(const BondGraph& graph, int atom, int neighbour)
{
    const std::vector<int>& doubles = graph.double_bonded[static_cast<std::size_t>(atom)];
    return std::find(doubles.begin(), doubles.end(), neighbour) != doubles.end();
}

bool touches_metal(const BondGraph& graph, const Structure& structure, const std::vector<int>& atoms)
{
    const auto metal = [&](int atom) { return structure.metals[static_cast<std::size_t>(atom)]; };
    return std::any_of(atoms.begin(), atoms.end(), [&](int atom) {
        const std::vector<int>& neighbours = graph.neighbours[static_cast<std::size_t>(atom)];
        return metal(atom) || std::any_of(neighbours.begin(), neighbours.end(), metal);
    });
}

// The library places a bond's stereo parity by a neighbour of the entry's
// atom and, for cumulated double bonds, by a neighbour at each end of the
// chain; without them it builds a stereo record that crashes it. So it does
// when it disconnects a metal on the chain or beside it first. (Found by
// feeding it forged texts: none that passes these rules crashed it.)
void check_bond_parities(const BondGraph& graph, const Structure& structure)
{
    for (const auto& [atom, neighbour] : graph.with_parity) {
        const std::string bond =
            "stereo parity of the bond from atom " + int2str(atom) + " to atom " + int2str(neighbour);
        std::vector<int> chain {atom, neighbour};
        bool placed = has_other_neighbour(graph, {atom, neighbour});
        const bool cumulated = is_cumulene_middle(graph, atom) || is_cumulene_middle(graph, neighbour);
        if (placed && cumulated && is_double_bond(graph, atom, neighbour))
            placed = has_other_neighbour(graph, cumulene_end(graph, atom, neighbour, chain)) &&
                has_other_neighbour(graph, cumulene_end(graph, neighbour, atom, chain));
        if (!placed)
            refuse_auxinfo(bond + " without the neighbours it refers to");
        if (touches_metal(graph, structure, chain))
            refuse_auxinfo(bond + " beside a metal");
    }
}

// Whether the text has the form in which the library writes a number.
bool is_decimal(std::string_view text)
{
    std::size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos]))
            ++pos;
        return pos > start;
    };
    const bool whole = digits();
    const bool point = pos < text.size() && text[pos] == '.';
    if (point)
        ++pos;
    if (point ? !digits() : !whole)
        return false;
    if (pos < text.size() && text[pos] == 'e') {
        ++pos;
        if (pos < text.size() && text[pos] == '-')
            ++pos;
        if (!digits())
            return false;
    }
    return pos == text.size();
}

// The library writes an infinite coordinate, or one that is not a number, as
// printf does.
bool is_non_finite(std::string_view text)
{
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    return text == "inf" || text == "nan";
}

// Longer coordinates overflow the library's coordinate buffer; one that
// reads as infinite or not a number ("1e999", "inf", "nan") ends up in the
// molfile as a text that no molfile reader takes.
void read_coordinate(LayerReader& entry)
{
    const std::string_view rest = entry.rest();
    const std::size_t length = std::min(rest.find(','), rest.size());
    if (length > static_cast<std::size_t>(MAX_COORDINATE_LENGTH))
        refuse_auxinfo("coordinate of more than " + int2str(MAX_COORDINATE_LENGTH) + " characters");
    const std::string coordinate(rest.substr(0, length));
    if (!is_decimal(coordinate) && !is_non_finite(coordinate))
        entry.malformed();
    if (!std::isfinite(std::strtod(coordinate.c_str(), nullptr)))
        refuse_auxinfo("non-finite coordinate " + coordinate);
    entry.skip(length);
}

} // namespace

// The atom count in front of layer rA. The library allocates the atoms it
// announces before it reads them: a negative or huge count exhausts memory.
int read_atom_count(LayerReader& layer)
{
    const std::string_view run = layer.digits();
    if (!text_check::is_plain_number(run) || text_check::plain_number_value(run) > MAX_ATOMS)
        refuse_auxinfo("atom count not in 0.." + int2str(MAX_ATOMS));
    return text_check::plain_number_value(run);
}

void read_atom_layer(LayerReader& layer, Structure& structure)
{
    const int count = read_atom_count(layer);
    layer.accept_any("nc"); // the chiral flag: not set, set
    structure.metals.assign(static_cast<std::size_t>(count) + 1, false);
    for (int atom = 1; atom <= count; ++atom)
        structure.metals[static_cast<std::size_t>(atom)] = is_metal(read_atom_record(layer));
    layer.expect_end();
}

void read_bond_layer(LayerReader& layer, Structure& structure)
{
    BondGraph graph(layer.atoms());
    for_each_entry(layer, 2, [&](LayerReader& entry, int atom) { read_bonds(entry, atom, graph); });
    check_bond_parities(graph, structure);
}

// Each entry empty (all coordinates 0) or "x,y,z".
void read_coordinate_layer(LayerReader& layer, Structure&)
{
    for_each_entry(layer, 1, [](LayerReader& entry, int) {
        if (entry.at_end())
            return;
        read_coordinate(entry);
        entry.expect(',');
        read_coordinate(entry);
        entry.expect(',');
        read_coordinate(entry);
    });
}

} // namespace tavelo::auxinfo_check
