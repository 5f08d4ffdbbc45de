#include "lib/auxinfo_text_check.h"

// The AuxInfo of one structure as the InChI library writes it, and nothing
// else (read off its output for standard and non-standard runs):
//
//   auxinfo   = "AuxInfo=1/" ( "/" | structure )        "AuxInfo=1//": no structure
//   structure = flags layers [ "/R:" "/" flags layers ]  after R: metals reconnected
//   flags     = "0".."7"                                 seen: 0, 1, 2, 5, 6
//   layers    = { "/" tag ":" content }, each at most once and in this order:
//                 N E gE it iN   I E gE it iN   F E gE it iN   I E gE it iN   CRV   rA rB rC
//               (main, isotopic, fixed-H, fixed-H isotopic); rA, rB and rC always and only
//               in the first structure.
//
// The layers before rA hold one part per component, cut at ";":
//   N          atoms                                  atoms = atom { "," atom }
//   I F        "" | same | atoms
//   iN         "" | same-or-inverted | atoms
//   E gE       "" | same | [ count "*" ] group { group }        group = "(" atom "," atoms ")"
//   it         "" | same-or-inverted | atom parity { "," atom parity }     parity = + - ? u
//   CRV        "" | crv { "," crv }     crv = atom [ sign number ] ( ("d"|"t") [valence] | ["." valence] ),
//                                       at least one of charge, radical and valence
//   same       = [ count ] ("m"|"M"|"n"): as another layer; same-or-inverted also
//                [ count ] "i" ("m"|"M"|"n"|"N")
// The atom records (entries of rB and rC end in ";"):
//   rA         count [ "n" | "c" ] record..., exactly count records
//              record  = element [ hydrogens ] [ charge ] [ "." ("2"|"3") ] more
//                      | element "." more    (more not empty: the "." keeps its letters out of
//                                            the element symbol)
//              charge  = ("+"|"-") [ 2.. ]
//              more    = [ "i" mass ] [ "o"|"e"|"u"|"?" ] [ "h" [2..] ] [ "d" [2..] ] [ "t" [2..] ]
//                        (isotopic mass, stereo parity without coordinates, isotopic hydrogens)
//   rB         an entry for each atom 2..count: { letter [ mark ] atom }, the atoms ascending and
//              below the entry's own; letter = s d t a w p n v P N V
//              mark    = ("-"|"+"|"?") [ "-"|"+"|"?"|"u" ] | "u"   (stereo parity without
//                        coordinates: of the structure, then with metals disconnected)
//   rC         an entry for each atom: "" | x "," y "," z
//              coordinate = [ "-" ] ( digits [ "." digits ] | "." digits ) [ "e" [ "-" ] digits ]
// Numbers are "0" or digits without a leading zero, at most MAX_DIGITS of them. An atom lies
// in 1..count, in the numbering layers (N, I, F, iN) in 1..MAX_ATOMS. A count in front of a
// part is 2 or more. What the library stores narrower stays within its type: a charge,
// hydrogen count (also an atom's sum of them) or valence within a signed char (a valence may
// be negative, as the library writes one that wrapped around), an isotopic mass within an
// AT_NUM, that of hydrogen within its three isotopes. A bond's stereo parity needs what the
// library places it by: see check_bond_parities.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/element_masses.h"
#include "lib/inchi_generator_error.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/text_check_limits.h"
#include "lib/text_helpers.h"

namespace tavelo {

namespace {

using namespace text_check;

// A longer z of the last atom overflows the library's coordinate buffer (an x
// from 33 characters on); the library itself writes at most 10 ("-6758.9273").
constexpr int MAX_COORDINATE_LENGTH = 12;

// The library keeps charges, hydrogen counts and valences in a signed char
// and isotopic masses in an AT_NUM; it wraps larger values around.
constexpr int CHAR_FIELD_MAX = std::numeric_limits<S_CHAR>::max();
constexpr int CHAR_FIELD_MIN = std::numeric_limits<S_CHAR>::min();
constexpr int MASS_MAX = std::numeric_limits<AT_NUM>::max();
constexpr int MASS_MIN = std::numeric_limits<AT_NUM>::min();

[[noreturn]] void refuse_auxinfo(const std::string& reason)
{
    throw InChIGeneratorError("AuxInfo not accepted for structure conversion: " + reason + ".");
}

void check_no_control_characters(const std::string& auxinfo)
{
    for (const char c : auxinfo) {
        if (static_cast<unsigned char>(c) < 0x20)
            refuse_auxinfo("control character");
    }
}

// Reads the text of one layer, or of one part or entry of it, for a
// structure of `atoms` atoms.
class LayerReader {
public:
    LayerReader(std::string_view text, std::string_view tag, int atoms) : m_text(text), m_tag(tag), m_atoms(atoms) { }

    // A reader of a piece of this layer's text.
    LayerReader piece(std::string_view text) const { return LayerReader(text, m_tag, m_atoms); }

    bool at_end() const { return m_pos == m_text.size(); }
    bool at(char c) const { return !at_end() && m_text[m_pos] == c; }
    bool at_digit() const { return !at_end() && is_digit(m_text[m_pos]); }
    bool accept(char c)
    {
        if (!at(c))
            return false;
        ++m_pos;
        return true;
    }
    // Accepts any one of the characters.
    bool accept_any(const char* characters)
    {
        if (at_end() || std::strchr(characters, m_text[m_pos]) == nullptr)
            return false;
        ++m_pos;
        return true;
    }
    char previous() const { return m_text[m_pos - 1]; }
    void expect(char c)
    {
        if (!accept(c))
            malformed();
    }
    // The text from the reading position on, and a move past some of it.
    std::string_view rest() const { return m_text.substr(m_pos); }
    void skip(std::size_t count) { m_pos += count; }
    // The digit run at the reading position, consumed.
    std::string_view digits()
    {
        const std::size_t start = m_pos;
        while (at_digit())
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    // A number as the library writes one.
    int number()
    {
        const std::string_view run = digits();
        if (run.empty())
            malformed();
        if (!is_plain_number(run))
            refuse("malformed number");
        return to_int(run);
    }
    // A number in min..max; what names it in the refusal.
    int number_in(int min, int max, const char* what)
    {
        const int value = number();
        if (value < min || value > max)
            refuse(std::string(what) + " out of range");
        return value;
    }
    int atom()
    {
        const int value = number();
        if (value < 1 || value > m_atoms)
            refuse("atom number " + int2str(value) + " out of range");
        return value;
    }
    int atoms() const { return m_atoms; }

    void expect_end() const
    {
        if (!at_end())
            malformed();
    }
    [[noreturn]] void malformed() const { refuse_auxinfo("malformed layer /" + std::string(m_tag)); }
    // Refuses with the reason, naming this layer.
    [[noreturn]] void refuse(const std::string& reason) const
    {
        refuse_auxinfo(reason + " in layer /" + std::string(m_tag));
    }

    // "0", or up to MAX_DIGITS digits without a leading zero.
    static bool is_plain_number(std::string_view run)
    {
        return !run.empty() && run.size() <= MAX_DIGITS && (run.size() == 1 || run[0] != '0');
    }
    static int to_int(std::string_view run)
    {
        int value = 0;
        for (const char c : run)
            value = value * 10 + (c - '0');
        return value;
    }

private:
    const std::string_view m_text;
    std::size_t m_pos = 0;
    const std::string_view m_tag;
    const int m_atoms;
};

// What the layers tell about the structure that later layers need.
struct Structure {
    int atoms = 0;      // the atom count of layer rA
    bool metal = false; // whether layer rA has an atom that the library disconnects as a metal
};

// ---- The layers of one part per component

// Calls read_part with a reader for each part of the layer, which it must
// read to its end.
template <typename ReadPart>
void for_each_part(const LayerReader& layer, ReadPart read_part)
{
    std::string_view text = layer.rest();
    for (;;) {
        const std::size_t end = std::min(text.find(';'), text.size());
        LayerReader part = layer.piece(text.substr(0, end));
        read_part(part);
        part.expect_end();
        if (end == text.size())
            return;
        text.remove_prefix(end + 1);
    }
}

// "m", "M", "n" (with an "i" in front, also "N"), with an optional count of
// 2 or more: the part is that of another layer. Reads the whole part and
// returns true when it has that form.
bool read_same_as(LayerReader& part, bool inverted_allowed)
{
    const std::string_view text = part.rest();
    std::size_t pos = 0;
    while (pos < text.size() && is_digit(text[pos]))
        ++pos;
    const bool inverted = inverted_allowed && pos < text.size() && text[pos] == 'i';
    const std::size_t letter = pos + (inverted ? 1 : 0);
    if (letter + 1 != text.size() || std::strchr(inverted ? "mMnN" : "mMn", text[letter]) == nullptr)
        return false;
    if (pos > 0)
        part.number_in(2, MAX_ATOMS, "count");
    part.skip(letter + 1 - pos);
    return true;
}

// Atom numbers joined by ",".
void read_atom_list(LayerReader& part)
{
    do
        part.atom();
    while (part.accept(','));
}

void read_numbering(LayerReader& layer, Structure&)
{
    for_each_part(layer, read_atom_list);
}

// A numbering, or the numbering of another layer.
void read_numbering_or_same(LayerReader& layer, bool inverted_allowed)
{
    for_each_part(layer, [&](LayerReader& part) {
        if (!part.at_end() && !read_same_as(part, inverted_allowed))
            read_atom_list(part);
    });
}

void read_isotopic_or_fixed_numbering(LayerReader& layer, Structure&)
{
    read_numbering_or_same(layer, false);
}

void read_inverted_numbering(LayerReader& layer, Structure&)
{
    read_numbering_or_same(layer, true);
}

// Groups of equivalent atoms "(1,2)(3,4,5)", possibly led by a repeat count "2*".
void read_equivalence(LayerReader& layer, Structure&)
{
    for_each_part(layer, [](LayerReader& part) {
        if (part.at_end() || read_same_as(part, false))
            return;
        if (part.at_digit()) {
            part.number_in(2, MAX_ATOMS, "count");
            part.expect('*');
        }
        do {
            part.expect('(');
            part.atom();
            part.expect(',');
            read_atom_list(part);
            part.expect(')');
        } while (!part.at_end());
    });
}

// Stereo parities of atoms: "2?,5u,7+,8-".
void read_parities(LayerReader& layer, Structure&)
{
    for_each_part(layer, [](LayerReader& part) {
        if (part.at_end() || read_same_as(part, true))
            return;
        do {
            part.atom();
            if (!part.accept_any("+-?u"))
                part.malformed();
        } while (part.accept(','));
    });
}

// The size of a number that the library keeps in a signed char, its sign
// just read.
int read_signed_char_size(LayerReader& layer, const char* what)
{
    const bool negative = layer.previous() == '-';
    return layer.number_in(0, negative ? -CHAR_FIELD_MIN : CHAR_FIELD_MAX, what);
}

// A valence, which the library writes wrapped around into a signed char:
// "3", "-128".
void read_valence(LayerReader& part)
{
    if (!part.accept('-') && !part.at_digit())
        part.malformed();
    read_signed_char_size(part, "valence");
}

// One atom's charge, radical and valence, at least one of them: "3+1", "5d",
// "1+1t3", "1.2", "2t-1".
void read_charge_radical_valence(LayerReader& part)
{
    part.atom();
    const bool charge = part.accept_any("+-");
    if (charge && read_signed_char_size(part, "charge") == 0)
        part.malformed();
    const bool radical = part.accept_any("dt");
    if (radical) {
        if (part.at_digit() || part.at('-'))
            read_valence(part);
    } else if (part.accept('.')) {
        read_valence(part);
    } else if (!charge) {
        part.malformed();
    }
}

void read_charges_radicals_valences(LayerReader& layer, Structure&)
{
    for_each_part(layer, [](LayerReader& part) {
        if (part.at_end())
            return;
        do
            read_charge_radical_valence(part);
        while (part.accept(','));
    });
}

// ---- The atom records

// The atom count in front of layer rA. The library allocates the atoms it
// announces before it reads them: a negative or huge count exhausts memory.
int read_atom_count(LayerReader& layer)
{
    const std::string_view run = layer.digits();
    if (!LayerReader::is_plain_number(run) || LayerReader::to_int(run) > MAX_ATOMS)
        refuse_auxinfo("atom count not in 0.." + int2str(MAX_ATOMS));
    return LayerReader::to_int(run);
}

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
Isotopes read_isotopes(LayerReader& layer, bool hydrogen)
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
            isotopes.hydrogens += layer.at_digit() ? layer.number_in(2, CHAR_FIELD_MAX, "hydrogen count") : 1;
            isotopes.any = true;
        }
    }
    return isotopes;
}

// The element symbol, which the library must know.
std::string read_element(LayerReader& layer)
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
void read_atom_record(LayerReader& layer, Structure& structure)
{
    const std::string element = read_element(layer);
    structure.metal = structure.metal || is_metal(element);
    const bool symbol_only = !layer.at_digit() && !layer.at('+') && !layer.at('-');
    const int hydrogens = layer.at_digit() ? layer.number_in(0, CHAR_FIELD_MAX, "hydrogen count") : 0;
    // The library writes "+" and "-" for a charge of 1.
    if (layer.accept_any("+-") && layer.at_digit() && read_signed_char_size(layer, "charge") < 2)
        layer.malformed();
    // A "." that starts no radical keeps a letter of what follows out of the
    // element symbol.
    const bool mark = layer.accept('.') && !layer.accept_any("23");
    const Isotopes isotopes = read_isotopes(layer, element == "H");
    if (mark && (!symbol_only || !isotopes.any))
        layer.malformed();
    // The library adds up an atom's hydrogens in a signed char too; a metal
    // with a few hundred of them crashes it.
    if (hydrogens + isotopes.hydrogens > CHAR_FIELD_MAX)
        layer.refuse("hydrogen count out of range");
}

void read_atom_layer(LayerReader& layer, Structure& structure)
{
    const int count = read_atom_count(layer);
    layer.accept_any("nc"); // the chiral flag: not set, set
    for (int atom = 0; atom < count; ++atom)
        read_atom_record(layer, structure);
    layer.expect_end();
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
        const int neighbour = LayerReader::is_plain_number(run) ? LayerReader::to_int(run) : 0;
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

// Follows cumulated double bonds from `previous` through `atom` to the end of
// the chain; returns the end and the chain atom before it, or atom 0 when the
// chain branches or closes a ring.
std::pair<int, int> cumulene_end(const BondGraph& graph, int atom, int previous)
{
    for (std::size_t step = 0; step < graph.neighbours.size(); ++step) {
        const std::vector<int>& doubles = graph.double_bonded[static_cast<std::size_t>(atom)];
        if (doubles.size() > 2)
            break;
        int next = 0;
        for (const int other : doubles) {
            if (other != previous)
                next = other;
        }
        if (next == 0)
            return {atom, previous};
        previous = atom;
        atom = next;
    }
    return {0, 0};
}

bool has_other_neighbour(const BondGraph& graph, const std::pair<int, int>& end)
{
    const std::vector<int>& neighbours = graph.neighbours[static_cast<std::size_t>(end.first)];
    return end.first != 0 && std::any_of(neighbours.begin(), neighbours.end(), [&](int n) { return n != end.second; });
}

// The library places a bond's stereo parity by a neighbour of the entry's
// atom and, for cumulated double bonds, by a neighbour at each end of the
// chain; without them it builds a stereo record that crashes it. So it does
// when it disconnects a metal first. (Found by feeding it forged texts: none
// that passes these rules crashed it.)
void check_bond_parities(const BondGraph& graph, const Structure& structure)
{
    for (const auto& [atom, neighbour] : graph.with_parity) {
        if (structure.metal)
            refuse_auxinfo("stereo parity of the bond from atom " + int2str(atom) + " to atom " + int2str(neighbour) +
                           " in a structure with a metal");
        bool placed = has_other_neighbour(graph, {atom, neighbour});
        const std::vector<int>& atom_doubles = graph.double_bonded[static_cast<std::size_t>(atom)];
        const bool double_bond = std::find(atom_doubles.begin(), atom_doubles.end(), neighbour) != atom_doubles.end();
        if (placed && double_bond &&
            (atom_doubles.size() > 1 || graph.double_bonded[static_cast<std::size_t>(neighbour)].size() > 1))
            placed = has_other_neighbour(graph, cumulene_end(graph, atom, neighbour)) &&
                has_other_neighbour(graph, cumulene_end(graph, neighbour, atom));
        if (!placed)
            refuse_auxinfo("stereo parity of the bond from atom " + int2str(atom) + " to atom " + int2str(neighbour) +
                           " without the neighbours it refers to");
    }
}

void read_bond_layer(LayerReader& layer, Structure& structure)
{
    BondGraph graph(layer.atoms());
    for_each_entry(layer, 2, [&](LayerReader& entry, int atom) { read_bonds(entry, atom, graph); });
    check_bond_parities(graph, structure);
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

// "R:" only opens the structure with reconnected metals.
void read_reconnected_mark(LayerReader& layer, Structure&)
{
    layer.expect_end();
}

// ---- The layers in order

struct LayerRule {
    const char* tag;
    void (*read)(LayerReader&, Structure&);
    // Whether the layer also numbers the hydrogen atoms that the library
    // splits off metals as components of their own, after the atoms of rA:
    // it may name any atom the library can number.
    bool numbers_split_hydrogens;
};

// In the order the library writes them: the main layers, their isotopic
// sublayers, the fixed-H layers and their isotopic sublayers, then the atom
// records.
const LayerRule LAYER_RULES[] = {
    {"N", read_numbering, true},
    {"E", read_equivalence, false},
    {"gE", read_equivalence, false},
    {"it", read_parities, false},
    {"iN", read_inverted_numbering, true},
    {"I", read_isotopic_or_fixed_numbering, true},
    {"E", read_equivalence, false},
    {"gE", read_equivalence, false},
    {"it", read_parities, false},
    {"iN", read_inverted_numbering, true},
    {"F", read_isotopic_or_fixed_numbering, true},
    {"E", read_equivalence, false},
    {"gE", read_equivalence, false},
    {"it", read_parities, false},
    {"iN", read_inverted_numbering, true},
    {"I", read_isotopic_or_fixed_numbering, true},
    {"E", read_equivalence, false},
    {"gE", read_equivalence, false},
    {"it", read_parities, false},
    {"iN", read_inverted_numbering, true},
    {"CRV", read_charges_radicals_valences, false},
    {"rA", read_atom_layer, false},
    {"rB", read_bond_layer, false},
    {"rC", read_coordinate_layer, false},
    {"R", read_reconnected_mark, false},
};
constexpr std::size_t LAYER_COUNT = sizeof LAYER_RULES / sizeof LAYER_RULES[0];
// The atom records, which only the first structure has, and always.
constexpr std::size_t ATOM_LAYER = LAYER_COUNT - 4;
constexpr std::size_t RECONNECTED_MARK = LAYER_COUNT - 1;

std::vector<std::string_view> split_fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = std::min(text.find('/'), text.size());
        fields.push_back(text.substr(0, end));
        if (end == text.size())
            return fields;
        text.remove_prefix(end + 1);
    }
}

// The tag of a field "tag:content".
std::string_view tag_of(std::string_view field)
{
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos)
        refuse_auxinfo("unknown or misplaced layer /" + std::string(field));
    return field.substr(0, colon);
}

// The atom count that layer rA announces, read first because every layer
// may name atoms; 0 without the layer, which is refused later.
int announced_atoms(const std::vector<std::string_view>& fields)
{
    for (const std::string_view field : fields) {
        if (field.substr(0, 3) == "rA:") {
            LayerReader layer(field.substr(3), "rA", 0);
            return read_atom_count(layer);
        }
    }
    return 0;
}

// The digit in front of a structure's layers, which follow `place`.
void read_flags(const std::vector<std::string_view>& fields, std::size_t field, const char* place)
{
    if (field == fields.size() || fields[field].size() != 1 || fields[field][0] < '0' || fields[field][0] > '7')
        refuse_auxinfo(std::string("malformed field after ") + place);
}

void refuse_missing(std::size_t rule)
{
    refuse_auxinfo(std::string("missing layer /") + LAYER_RULES[rule].tag);
}

// Reads the layers of one structure from fields[field] on, with the rules
// before rule_end, and leaves field after its last layer. Layers rA, rB and
// rC must all be there when rule_end is past them. Returns whether the last
// layer is the mark of a structure with reconnected metals.
bool read_layers(const std::vector<std::string_view>& fields, std::size_t& field, std::size_t rule_end,
                 Structure& structure)
{
    std::size_t next_rule = 0;
    while (field < fields.size() && next_rule <= RECONNECTED_MARK) {
        const std::string_view tag = tag_of(fields[field]);
        std::size_t rule = next_rule;
        while (rule < rule_end && tag != LAYER_RULES[rule].tag)
            ++rule;
        if (rule == rule_end)
            refuse_auxinfo("unknown or misplaced layer /" + std::string(tag));
        for (std::size_t skipped = std::max(next_rule, ATOM_LAYER); skipped < std::min(rule, RECONNECTED_MARK);
             ++skipped)
            refuse_missing(skipped);
        LayerReader layer(fields[field].substr(tag.size() + 1), tag,
                          LAYER_RULES[rule].numbers_split_hydrogens ? MAX_ATOMS : structure.atoms);
        LAYER_RULES[rule].read(layer, structure);
        next_rule = rule + 1;
        ++field;
    }
    for (std::size_t missing = std::max(next_rule, ATOM_LAYER); missing < std::min(rule_end, RECONNECTED_MARK);
         ++missing)
        refuse_missing(missing);
    return next_rule == RECONNECTED_MARK + 1;
}

void check_structures(std::string_view text)
{
    const std::vector<std::string_view> fields = split_fields(text);
    read_flags(fields, 0, "the header");
    Structure structure;
    structure.atoms = announced_atoms(fields);
    std::size_t field = 1;
    if (!read_layers(fields, field, LAYER_COUNT, structure))
        return;
    // The structure with reconnected metals: no atom records of its own.
    read_flags(fields, field, "layer /R");
    ++field;
    read_layers(fields, field, ATOM_LAYER, structure);
}

} // namespace

void check_auxinfo_for_conversion(const std::string& auxinfo)
{
    check_no_control_characters(auxinfo);
    if (!starts_with(auxinfo, INCHI_AUXINFO_HEADER))
        refuse_auxinfo("no AuxInfo header");
    if (auxinfo != NOSTRUCT_AUXINFO)
        check_structures(std::string_view(auxinfo).substr(INCHI_AUXINFO_HEADER.size()));
}

} // namespace tavelo
