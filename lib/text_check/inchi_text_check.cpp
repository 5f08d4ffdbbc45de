#include "lib/text_check/inchi_text_check.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "lib/inchi_input_check.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/text_check/text_check_limits.h"
#include "lib/text_check/text_cursor.h"
#include "lib/text_helpers.h"

namespace tavelo {

namespace {

using namespace text_check;

// How the InChI check's refusals name the text: a malformed number is
// refused without its layer.
constexpr TextKind INCHI_TEXT {"InChI", false};

[[noreturn]] void refuse_inchi(const std::string& reason)
{
    refuse_text(INCHI_TEXT, reason);
}

[[noreturn]] void refuse_malformed_layer(char layer)
{
    refuse_inchi(std::string("malformed layer /") + layer);
}

// One formula component as the layers see it.
struct Component {
    int atoms = 0;                          // all atoms, hydrogen included
    int heavy_atoms = 0;                    // atoms other than hydrogen
    int skeleton = 0;                       // atoms that the layers after "c" may number
    bool connected = false;                 // has a connection table part
    long long hydrogens = 0;                // hydrogen atoms that layer "h" attaches
    std::vector<long long> fixed_hydrogens; // by atom number, mobile ones left out
    std::vector<int> neighbours;            // by atom number, from layer "c"
};

// The end of the digit run that starts at pos.
std::size_t digit_run_end(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && is_digit(text[pos]))
        ++pos;
    return pos;
}

// Reads the digit run at pos, a plain number, and moves pos past it.
int read_number(const std::string& text, std::size_t& pos)
{
    const std::size_t start = pos;
    pos = digit_run_end(text, pos);
    const std::string_view run = std::string_view(text).substr(start, pos - start);
    if (!is_plain_number(run))
        refuse_inchi("malformed number");
    return plain_number_value(run);
}

// ---- The formula

// Reads one element symbol and its count into the component.
void read_formula_element(const std::string& formula, std::size_t& pos, Component& component)
{
    const std::size_t symbol = pos++;
    while (pos < formula.size() && pos - symbol < 3 && is_lower(formula[pos]))
        ++pos;
    const bool hydrogen = pos - symbol == 1 && formula[symbol] == 'H';
    int count = 1;
    if (pos < formula.size() && is_digit(formula[pos]))
        count = read_number(formula, pos);
    if (count < 2 && pos > symbol + 1 && is_digit(formula[pos - 1]))
        refuse_inchi("element count below 2 in the formula");
    component.atoms += count;
    if (!hydrogen)
        component.heavy_atoms += count;
    if (component.atoms > MAX_ATOMS)
        refuse_inchi("too many atoms");
}

// Without a connection table a component's skeleton is its one heavy atom,
// or the one hydrogen atom that the library keeps for a component of
// hydrogen only.
Component read_formula_component(const std::string& formula, std::size_t& pos)
{
    Component component;
    bool any_element = false;
    while (pos < formula.size() && is_upper(formula[pos])) {
        read_formula_element(formula, pos, component);
        any_element = true;
    }
    // "C.1" or "C." make the library free a pointer it never set.
    if (!any_element)
        refuse_inchi("formula component without an element");
    component.skeleton = std::max(component.heavy_atoms, 1);
    return component;
}

// The formula's components, multipliers expanded.
std::vector<Component> formula_components(const std::string& formula)
{
    std::vector<Component> components;
    int total = 0;
    std::size_t pos = 0;
    for (;;) {
        int multiplier = 1;
        if (pos < formula.size() && is_digit(formula[pos]))
            multiplier = read_number(formula, pos);
        const Component component = read_formula_component(formula, pos);
        if (multiplier == 0 || multiplier > (MAX_ATOMS - total) / component.atoms)
            refuse_inchi("too many atoms");
        total += multiplier * component.atoms;
        components.insert(components.end(), static_cast<std::size_t>(multiplier), component);
        if (pos == formula.size())
            return components;
        if (formula[pos] != '.')
            refuse_inchi("unexpected character in the formula");
        ++pos;
    }
}

// ---- The parts of the layers

// Reads one part of a layer, text[begin, end), for one component; layer is
// the layer's letter in its rule, which outlives the reader.
class PartReader : public TextCursor {
public:
    PartReader(const std::string& text, std::size_t begin, std::size_t end, const char& layer)
        : TextCursor(std::string_view(text).substr(begin, end - begin), std::string_view(&layer, 1), INCHI_TEXT)
    {
    }
};

// ---- Layer "c"

// A connection table part is a chain of at least two atoms: a number, then
// "-" and a number, or a branch "(" chain {"," chain} ")" that the next
// number follows directly. Every atom up to the highest number is bonded,
// with no bond listed twice and no more bonds than an atom record holds:
// the library takes a lone "/c5" for a bond and reads past its arrays, and
// a repeated bond makes it write past them. Sets the component's skeleton.
void read_connections(PartReader& part, Component& component)
{
    std::set<std::pair<int, int>> bonds;
    std::vector<int> neighbours(static_cast<std::size_t>(component.atoms) + 1, 0);
    std::vector<int> branch_roots;
    int previous = part.atom(component.atoms);
    int highest = previous;
    for (;;) {
        int root = previous;
        if (part.accept('(')) {
            branch_roots.push_back(previous);
        } else if (part.accept(',')) {
            if (branch_roots.empty())
                part.malformed();
            root = branch_roots.back();
        } else if (part.accept(')')) {
            if (branch_roots.empty())
                part.malformed();
            root = branch_roots.back();
            branch_roots.pop_back();
        } else if (!part.accept('-')) {
            break;
        }
        const int atom = part.atom(component.atoms);
        const std::pair<int, int> bond(std::min(root, atom), std::max(root, atom));
        if (root == atom || !bonds.insert(bond).second || ++neighbours[root] > MAX_NEIGHBOURS ||
            ++neighbours[atom] > MAX_NEIGHBOURS)
            part.malformed();
        highest = std::max(highest, atom);
        previous = atom;
    }
    if (!part.at_end() || !branch_roots.empty() || bonds.empty() || highest < component.heavy_atoms)
        part.malformed();
    for (int atom = 1; atom <= highest; ++atom) {
        if (neighbours[atom] == 0)
            part.malformed();
    }
    component.skeleton = highest;
    component.connected = true;
    component.neighbours = std::move(neighbours);
}

// ---- Layer "h": atoms with hydrogen: ranges "1-3" joined by "," and closed
// by "H" and a count, or mobile groups "(H2,1,2)", "(H-,1,2)" and
// "(H-2,1,2,3)", which may follow each other directly: "(H,3,4)(H,5,6,8)".
// Refuses as soon as the hydrogen atoms exceed those that the formula
// leaves the component besides its skeleton.

void check_hydrogens_within_formula(const Component& component)
{
    if (component.hydrogens > component.atoms - component.skeleton)
        refuse_inchi("more hydrogen atoms in layer /h than in the formula");
}

// A mobile group after its "(": "H", an optional count and charge, then at
// least two atoms.
void read_mobile_group(PartReader& part, Component& component)
{
    part.expect('H');
    component.hydrogens += part.at_digit() ? part.number() : 1;
    if (part.accept_any("+-") && part.at_digit())
        part.number();
    int members = 0;
    while (part.accept(',')) {
        part.atom(component.skeleton);
        ++members;
    }
    part.expect(')');
    if (members < 2)
        part.malformed();
    check_hydrogens_within_formula(component);
}

// Atom ranges "1", "2-4" joined by ",".
std::vector<std::pair<int, int>> read_atom_ranges(PartReader& part, const Component& component)
{
    std::vector<std::pair<int, int>> ranges;
    do {
        const int first = part.atom(component.skeleton);
        int last = first;
        if (part.accept('-') && (last = part.atom(component.skeleton)) <= first)
            part.malformed();
        ranges.emplace_back(first, last);
    } while (part.accept(','));
    return ranges;
}

// An atom's hydrogens within the input record guard's bound (the parser
// reads outside its arrays on a metal's from 21 on), and together with its
// neighbours within the atom's MAXVAL slots, past which the parser writes on
// a metal.
void check_hydrogens_on_atom(const Component& component, int atom)
{
    const long long hydrogens = component.fixed_hydrogens[static_cast<std::size_t>(atom)];
    if (hydrogens > MAX_IMPLICIT_HYDROGENS)
        refuse_inchi("more than " + int2str(MAX_IMPLICIT_HYDROGENS) + " hydrogen atoms on atom " + int2str(atom) +
                     " in layer /h");
    const int neighbours = component.neighbours.empty() ? 0 : component.neighbours[static_cast<std::size_t>(atom)];
    if (hydrogens + neighbours > MAX_NEIGHBOURS)
        refuse_inchi("more than " + int2str(MAX_NEIGHBOURS) + " hydrogen atoms and neighbours on atom " +
                     int2str(atom) + " in layer /h");
}

// Atom ranges, then "H" and a count for each of their atoms.
void read_fixed_hydrogens(PartReader& part, Component& component)
{
    const std::vector<std::pair<int, int>> ranges = read_atom_ranges(part, component);
    part.expect('H');
    const int count = part.at_digit() ? part.number() : 1;
    const long long room = component.atoms - component.skeleton;
    for (const std::pair<int, int>& range : ranges) {
        component.hydrogens += static_cast<long long>(range.second - range.first + 1) * count;
        if (component.hydrogens > room)
            break;
        for (int atom = range.first; atom <= range.second; ++atom) {
            component.fixed_hydrogens[static_cast<std::size_t>(atom)] += count;
            check_hydrogens_on_atom(component, atom);
        }
    }
    check_hydrogens_within_formula(component);
}

void read_hydrogens(PartReader& part, Component& component)
{
    component.fixed_hydrogens.assign(static_cast<std::size_t>(component.skeleton) + 1, 0);
    do {
        if (part.at('(')) {
            while (part.accept('('))
                read_mobile_group(part, component);
        } else {
            read_fixed_hydrogens(part, component);
        }
    } while (part.accept(','));
}

// ---- Layers "q" and "p"

// A sign and a number: "+1", "-12".
int read_signed_number(PartReader& part)
{
    if (!part.accept_any("+-"))
        part.malformed();
    const bool negative = part.previous() == '-';
    const int magnitude = part.number();
    return negative ? -magnitude : magnitude;
}

// Layer "p", the protons added to or taken from the whole structure.
void read_protons(PartReader& part)
{
    read_signed_number(part);
}

// The library's parser keeps a component's charge in the signed char of an
// atom record, wrapping a larger one: "+128" comes out as -128.
void read_component_charge(PartReader& part, Component&)
{
    const int charge = read_signed_number(part);
    if (charge < SIGNED_CHAR_MIN || charge > SIGNED_CHAR_MAX)
        refuse_inchi("charge " + std::string(charge > 0 ? "+" : "") + int2str(charge) + " in layer /q outside " +
                     int2str(SIGNED_CHAR_MIN) + ".." + int2str(SIGNED_CHAR_MAX));
}

// ---- Layers "b" and "t", and their isotopic sublayers

// Double bonds "2-1+", "4-3-".
void read_double_bonds(PartReader& part, Component& component)
{
    do {
        const int atom = part.atom(component.skeleton);
        part.expect('-');
        if (part.atom(component.skeleton) == atom)
            part.malformed();
        if (!part.accept_any("+-?"))
            part.malformed();
    } while (part.accept(','));
}

// Stereo centres "3-", "4?".
void read_stereo_centres(PartReader& part, Component& component)
{
    do {
        part.atom(component.skeleton);
        if (!part.accept_any("+-?"))
            part.malformed();
    } while (part.accept(','));
}

// ---- Layer "i" and its sublayer "h"

// Hydrogen isotopes on an atom or exchangeable: "T", "D2", "H" (protium),
// each at most once, each with an optional count. Returns the atoms named.
long long read_hydrogen_isotopes(PartReader& part, bool& any)
{
    long long isotopic = 0;
    bool seen_t = false;
    bool seen_d = false;
    bool seen_h = false;
    for (;;) {
        if (!seen_t && part.accept('T'))
            seen_t = true;
        else if (!seen_d && part.accept('D'))
            seen_d = true;
        else if (!seen_h && part.accept('H'))
            seen_h = true;
        else
            return isotopic;
        isotopic += part.at_digit() ? part.number() : 1;
        any = true;
    }
}

// Isotopic atoms: "1+1", "2-1", "3D", "4T2", "5+1TD", "6H", "7+2DH". A
// hydrogen atom of the skeleton (numbered after the heavy atoms) with a mass
// below 1 crashes the library when it moves that hydrogen to its neighbour,
// and more isotopic hydrogen on an atom than the hydrogen atoms that layer
// "h" fixes on it make the library lose memory.
void read_isotopic_atoms(PartReader& part, Component& component)
{
    do {
        const int atom = part.atom(component.skeleton);
        const bool hydrogen = atom > component.heavy_atoms;
        const long long fixed = component.fixed_hydrogens.empty() ? 0 : component.fixed_hydrogens[atom];
        bool any = false;
        if (part.accept_any("+-")) {
            const bool lighter = part.previous() == '-';
            const int shift = part.number();
            if (shift > 0 && lighter && hydrogen)
                refuse_inchi("hydrogen atom lighter than protium in layer /i");
            // The library stores no larger shift, and rebuilds another isotope.
            if (shift > ISOTOPIC_SHIFT_MAX)
                refuse_inchi("isotope shift of more than " + int2str(ISOTOPIC_SHIFT_MAX) + " in layer /i");
            any = true;
        }
        const long long isotopic = read_hydrogen_isotopes(part, any);
        if (!any)
            part.malformed();
        if (isotopic > fixed)
            refuse_inchi("more isotopic hydrogen atoms than hydrogen atoms on atom " + int2str(atom) + " in layer /i");
    } while (part.accept(','));
}

// Exchangeable isotopic hydrogen of the whole structure: "T", "D2", "TD", "DH".
void read_isotopic_hydrogens(PartReader& part)
{
    bool any = false;
    read_hydrogen_isotopes(part, any);
    if (!any)
        part.malformed();
}

// ---- Layers "m" and "s", and their isotopic sublayers

// Flags: at least one of the characters.
void read_flag_characters(PartReader& part, const char* characters)
{
    if (part.at_end())
        part.malformed();
    while (!part.at_end()) {
        if (!part.accept_any(characters))
            part.malformed();
    }
}

// Digit flags, "." for a component without them: "/m0", "/m00..".
void read_inverted(PartReader& part)
{
    read_flag_characters(part, "0123456789.");
}

// One digit flag: "/s1".
void read_stereo_type(PartReader& part)
{
    read_flag_characters(part, "0123456789");
}

// ---- The layers after the formula

struct InChILayerRule {
    char letter;
    // The reader of one component's part, for a layer cut at ";" into one
    // part per component, each part possibly led by a repeat count "n*";
    // null for a layer of the whole structure.
    void (*read_part)(PartReader&, Component&);
    // The reader of a layer of the whole structure.
    void (*read_whole)(PartReader&);
    // Whether a part may be "m" (the component's stereo is that of the
    // layer before "i"), or "nm" for n components in a row.
    bool as_main;
};

// In the order the library writes them.
constexpr InChILayerRule LAYER_RULES[] = {
    {'c', read_connections, nullptr, false},
    {'h', read_hydrogens, nullptr, false},
    {'q', read_component_charge, nullptr, false},
    {'p', nullptr, read_protons, false},
    {'b', read_double_bonds, nullptr, false},
    {'t', read_stereo_centres, nullptr, false},
    {'m', nullptr, read_inverted, false},
    {'s', nullptr, read_stereo_type, false},
    {'i', read_isotopic_atoms, nullptr, false},
    // The isotopic sublayers, which only follow "i".
    {'h', nullptr, read_isotopic_hydrogens, false},
    {'b', read_double_bonds, nullptr, true},
    {'t', read_stereo_centres, nullptr, true},
    {'m', nullptr, read_inverted, false},
    {'s', nullptr, read_stereo_type, false},
};
constexpr std::size_t ISOTOPIC_LAYER = 8;
static_assert(LAYER_RULES[ISOTOPIC_LAYER].letter == 'i', "the isotopic layer");
constexpr std::size_t LAYER_COUNT = sizeof LAYER_RULES / sizeof LAYER_RULES[0];

// A part's repeat count: "n*" in front of the part, or "nm" for n
// components whose stereo is that of the layer before "i".
struct Repeat {
    int count = 1;
    bool as_main = false;
};

// Reads the repeat count of the part text[pos, part_end) and moves pos
// past it.
Repeat read_repeat(const std::string& text, std::size_t& pos, std::size_t part_end, const InChILayerRule& rule)
{
    Repeat repeat;
    const std::size_t star = std::min(digit_run_end(text, pos), part_end);
    repeat.as_main = rule.as_main && star + 1 == part_end && text[star] == 'm';
    if (star > pos && star < part_end && (text[star] == '*' || repeat.as_main)) {
        repeat.count = read_number(text, pos);
        if (repeat.count < 2 || (!repeat.as_main && star + 1 == part_end))
            refuse_malformed_layer(rule.letter);
        pos = star + (repeat.as_main ? 0 : 1);
    }
    return repeat;
}

// Reads the part text[pos, part_end) for its components, from component on.
void read_repeated_part(const std::string& text, std::size_t pos, std::size_t part_end, const InChILayerRule& rule,
                        std::vector<Component>& components, std::size_t& component)
{
    const Repeat repeat = read_repeat(text, pos, part_end, rule);
    for (int i = 0; i < repeat.count; ++i) {
        if (component >= components.size())
            refuse_inchi(std::string("more components in layer /") + rule.letter + " than in the formula");
        if (pos < part_end && !repeat.as_main) {
            PartReader part(text, pos, part_end, rule.letter);
            rule.read_part(part, components[component]);
            if (!part.at_end())
                part.malformed();
        }
        ++component;
    }
}

// A layer of one part per component, cut at ";".
void read_component_layer(const std::string& text, std::size_t begin, std::size_t end, const InChILayerRule& rule,
                          std::vector<Component>& components)
{
    if (begin == end)
        return;
    std::size_t component = 0;
    for (std::size_t pos = begin;;) {
        std::size_t part_end = text.find(';', pos);
        if (part_end == std::string::npos || part_end > end)
            part_end = end;
        read_repeated_part(text, pos, part_end, rule, components, component);
        if (part_end == end)
            return;
        pos = part_end + 1;
    }
}

void read_layer(const std::string& text, std::size_t begin, std::size_t end, const InChILayerRule& rule,
                std::vector<Component>& components)
{
    if (rule.read_part != nullptr) {
        read_component_layer(text, begin, end, rule, components);
        return;
    }
    PartReader part(text, begin, end, rule.letter);
    rule.read_whole(part);
    if (!part.at_end())
        part.malformed();
}

// The rule of the layer with this letter, from next_rule on.
std::size_t find_rule(char letter, std::size_t next_rule)
{
    std::size_t rule = next_rule;
    while (rule < LAYER_COUNT && LAYER_RULES[rule].letter != letter)
        ++rule;
    if (rule == LAYER_COUNT || (rule > ISOTOPIC_LAYER && next_rule <= ISOTOPIC_LAYER))
        refuse_inchi(std::string("unknown or misplaced layer /") + letter);
    return rule;
}

// Reads the layers from pos on.
void read_inchi_layers(const std::string& inchi, std::size_t pos, std::vector<Component>& components)
{
    std::size_t next_rule = 0;
    while (pos < inchi.size()) {
        std::size_t end = inchi.find('/', pos);
        if (end == std::string::npos)
            end = inchi.size();
        if (end == pos || end + 1 == inchi.size())
            refuse_inchi("empty layer");
        const std::size_t rule = find_rule(inchi[pos], next_rule);
        read_layer(inchi, pos + 1, end, LAYER_RULES[rule], components);
        next_rule = rule + 1;
        pos = end + 1;
    }
}

// ---- The whole InChI

// Reads the formula after the header into components and returns the
// position of the first layer. A lone proton, "InChI=1S/p+1", has no
// formula at all.
std::size_t read_formula(const std::string& inchi, std::vector<Component>& components)
{
    const std::size_t pos = INCHI_STD_HEADER.size();
    if (pos < inchi.size() && is_lower(inchi[pos]))
        return pos;
    std::size_t slash = inchi.find('/', pos);
    if (slash == std::string::npos)
        slash = inchi.size();
    components = formula_components(inchi.substr(pos, slash - pos));
    if (slash + 1 == inchi.size())
        refuse_inchi("empty layer");
    return std::min(slash + 1, inchi.size());
}

// A component is connected, and each of its hydrogen atoms is either in the
// skeleton or attached by layer "h": the library reads past its arrays when
// bonds are missing and uses unset memory for hydrogen atoms that the
// layers leave unplaced.
void check_components(const std::vector<Component>& components)
{
    for (const Component& component : components) {
        if (component.heavy_atoms > 1 && !component.connected)
            refuse_inchi("component of several atoms without connections");
        if (component.hydrogens != component.atoms - component.skeleton)
            refuse_inchi("hydrogen atoms of layer /h do not match the formula");
    }
}

} // namespace

void check_inchi_for_conversion(const std::string& inchi)
{
    if (!starts_with(inchi, INCHI_STD_HEADER))
        refuse_inchi("no standard InChI header");
    std::vector<Component> components;
    read_inchi_layers(inchi, read_formula(inchi, components), components);
    check_components(components);
}

std::string without_stereo_layers(const std::string& inchi)
{
    std::string result;
    std::size_t begin = 0;
    while (begin < inchi.size()) {
        std::size_t end = inchi.find('/', begin + 1);
        if (end == std::string::npos)
            end = inchi.size();
        const bool stereo = inchi[begin] == '/' && end > begin + 1 && std::strchr("btms", inchi[begin + 1]) != nullptr;
        if (!stereo)
            result.append(inchi, begin, end - begin);
        begin = end;
    }
    return result;
}

} // namespace tavelo
