#include "lib/text_check/auxinfo_text_check.h"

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
//   it         "" | same-or-inverted | [ count "*" ] atom parity { "," atom parity }
//                                                     parity = + - ? u
//   CRV        "" | [ count "*" ] crv { "," crv }     crv = atom [ sign number ] ( ("d"|"t") [valence] | ["." valence] ),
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
// part ("2*", "3m", "2im": the number of equal components the part stands for, whose
// numbers are those of one of them) is 2..MAX_ATOMS. What the library stores narrower stays within its type: a charge,
// hydrogen count (also an atom's sum of them) or valence within a signed char (a valence may
// be negative, as the library writes one that wrapped around), an isotopic mass within an
// AT_NUM, that of hydrogen within its three isotopes. A bond's stereo parity needs what the
// library places it by (check_bond_parities in lib/text_check/auxinfo_atom_records.cpp).

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "lib/tavelo_constants.h"
#include "lib/text_check/auxinfo_atom_records.h"
#include "lib/text_check/auxinfo_layer_reader.h"
#include "lib/text_helpers.h"

namespace tavelo {

namespace {

using namespace auxinfo_check;

void check_no_control_characters(const std::string& auxinfo)
{
    for (const char c : auxinfo) {
        if (static_cast<unsigned char>(c) < 0x20)
            refuse_auxinfo("control character");
    }
}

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

// A repeat count "2*" in front of a part that stands for several equal
// components; a part of it or CRV begins with an atom number, so only the
// "*" after the digits tells them apart.
void read_repeat_count(LayerReader& part)
{
    const std::string_view rest = part.rest();
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits == 0 || digits == rest.size() || rest[digits] != '*')
        return;
    part.number_in(2, MAX_ATOMS, "count");
    part.expect('*');
}

// Stereo parities of atoms: "2?,5u,7+,8-", possibly led by a repeat count "2*".
void read_parities(LayerReader& layer, Structure&)
{
    for_each_part(layer, [](LayerReader& part) {
        if (part.at_end() || read_same_as(part, true))
            return;
        read_repeat_count(part);
        do {
            part.atom();
            if (!part.accept_any("+-?u"))
                part.malformed();
        } while (part.accept(','));
    });
}

// A valence, which the library writes wrapped around into a signed char:
// "3", "-128".
void read_valence(LayerReader& part)
{
    if (!part.accept('-') && !part.at_digit())
        part.malformed();
    part.signed_char_size("valence");
}

// One atom's charge, radical and valence, at least one of them: "3+1", "5d",
// "1+1t3", "1.2", "2t-1".
void read_charge_radical_valence(LayerReader& part)
{
    part.atom();
    const bool charge = part.accept_any("+-");
    if (charge && part.signed_char_size("charge") == 0)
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
        read_repeat_count(part);
        do
            read_charge_radical_valence(part);
        while (part.accept(','));
    });
}

// "R:" only opens the structure with reconnected metals.
void read_reconnected_mark(LayerReader& layer, Structure&)
{
    layer.expect_end();
}

// ---- The layers in order

struct AuxInfoLayerRule {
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
constexpr AuxInfoLayerRule LAYER_RULES[] = {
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
static_assert(LAYER_RULES[ATOM_LAYER].tag[0] == 'r' && LAYER_RULES[ATOM_LAYER].tag[1] == 'A' &&
                  LAYER_RULES[ATOM_LAYER].tag[2] == '\0',
              "the atom layer");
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
// may name atoms. Without the layer, which is refused later, any atom number
// will do.
int announced_atoms(const std::vector<std::string_view>& fields)
{
    for (const std::string_view field : fields) {
        if (field.substr(0, 3) == "rA:") {
            LayerReader layer(field.substr(3), "rA", 0);
            return read_atom_count(layer);
        }
    }
    return MAX_ATOMS;
}

// The digit in front of a structure's layers, which follow `place`.
void read_structure_flags(const std::vector<std::string_view>& fields, std::size_t field, const char* place)
{
    if (field == fields.size() || fields[field].size() != 1 || fields[field][0] < '0' || fields[field][0] > '7')
        refuse_auxinfo(std::string("malformed field after ") + place);
}

[[noreturn]] void refuse_missing(std::size_t rule)
{
    refuse_auxinfo(std::string("missing layer /") + LAYER_RULES[rule].tag);
}

// Reads the layers of one structure from fields[field] on, with the rules
// before rule_end, and leaves field after its last layer. Layers rA, rB and
// rC must all be there when rule_end is past them. Returns whether the last
// layer is the mark of a structure with reconnected metals.
bool read_structure_layers(const std::vector<std::string_view>& fields, std::size_t& field, std::size_t rule_end,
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
    read_structure_flags(fields, 0, "the header");
    Structure structure;
    structure.atoms = announced_atoms(fields);
    std::size_t field = 1;
    if (!read_structure_layers(fields, field, LAYER_COUNT, structure))
        return;
    // The structure with reconnected metals: no atom records of its own.
    read_structure_flags(fields, field, "layer /R");
    ++field;
    read_structure_layers(fields, field, ATOM_LAYER, structure);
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
