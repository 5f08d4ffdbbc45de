#include "parsers/mdl_molfile_reader.h"

#include <climits>
#include <exception>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "lib/element_masses.h"
#include "lib/inchi_input.h"
#include "lib/inchi_input_check.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_error.h"
#include "lib/text_helpers.h"
#include "lib/v2000_layout.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

namespace {

// A valence that an atom line asks for; applied once every bond is known.
struct ValenceRequest {
    int atom_index;
    int valence;
    int line_number; // of the atom line, named when the request is refused
};

// The line begins with "M  V30 " followed by the tag.
bool starts_with_V30(const std::string& line, const std::string& tag)
{
    return starts_with(line, MDL_TAG_V30_LINE) && line.size() >= MDL_TAG_V30_LINE.size() + tag.size() &&
        line.compare(MDL_TAG_V30_LINE.size(), tag.size(), tag) == 0;
}

// The line is exactly "M  V30 " followed by the tag.
bool is_V30_line(const std::string& line, const std::string& tag)
{
    return line.size() == MDL_TAG_V30_LINE.size() + tag.size() && starts_with_V30(line, tag);
}

[[noreturn]] void refuse_line(const char* expected, const std::string& line)
{
    throw MdlMolfileReaderError("Expected " + std::string(expected) + ", but got '" + line + "'.");
}

void expect_V30_line(const std::string& line, const std::string& tag, const char* expected)
{
    if (!is_V30_line(line, tag))
        refuse_line(expected, line);
}

void check_molfile_end(const std::string& line)
{
    if (line != MDL_TAG_MOLFILE_END)
        throw MdlMolfileReaderError("Missing '" + MDL_TAG_MOLFILE_END + "' at end - instead found '" + line + "'");
}

// A failure on an atom or bond line, named with the kind of line.
[[noreturn]] void refuse_record(const char* kind, const std::exception& e)
{
    throw MdlMolfileReaderError(std::string(kind) + " (" + e.what() + ")");
}

// Sizes the component; counts that cannot be true are refused before
// anything loops over them.
void initialize_table(ReactionComponent& component, int atom_count, int bond_count, bool chiral_flag)
{
    component.initialize(atom_count, chiral_flag);
    tavelo::check_range<MdlMolfileReaderError>(bond_count, 0, INT_MAX, "Bond count");
}

// The counts line of the header: 33 characters without a version tag, 39
// with one. The checks run in the order of the fields.
struct CountsLine {
    bool has_version_tag;
    int atom_count;
    int bond_count;
    int property_line_count;
    bool chiral_flag;
};

CountsLine read_counts_line(const std::string& line)
{
    CountsLine counts {};
    const std::size_t length = line.size();
    counts.has_version_tag = length != 33;
    if (counts.has_version_tag)
        tavelo::check<MdlMolfileReaderError>(length == 39, "Invalid header line - must be 39 characters long.");
    counts.atom_count = str2int(line, 0, 3, true);
    counts.bond_count = str2int(line, 3, 3, true);
    counts.property_line_count = counts.has_version_tag ? 0 : str2int(line, 30, 3, true);
    const char chiral = line[14];
    tavelo::check<MdlMolfileReaderError>(chiral == '0' || chiral == '1', "Invalid chiral flag (must be '0' or '1').");
    counts.chiral_flag = chiral == '1';
    return counts;
}

// Atom numbers in files count from 1; the most negative number stays out of
// range instead of overflowing.
int atom_index_of(int atom_number)
{
    return atom_number == INT_MIN ? INT_MIN : atom_number - 1;
}

// The bonds an atom's record holds, bounded by its slots.
int recorded_bond_count(const inchi_Atom& atom)
{
    return atom.num_bonds < 0 ? 0 : (atom.num_bonds > MAXVAL ? MAXVAL : atom.num_bonds);
}

// The record keeps each bond on both of its atoms, and the InChI library
// merges a repeated bond without a word or fails on one of another type; so
// two atoms take one bond line at most. A bond of an atom to itself makes
// the library fail with no InChI at all. The numbers are those of the file;
// numbers outside the atom table are left to inchi_add_bond to refuse.
void check_atoms_not_yet_bonded(const tagINCHI_Input& input, int first, int second)
{
    const int first_index = atom_index_of(first);
    const int second_index = atom_index_of(second);
    if (first_index < 0 || first_index >= input.num_atoms || second_index < 0 || second_index >= input.num_atoms)
        return;
    if (first == second)
        throw MdlMolfileReaderError("Atom " + int2str(first) + " is bonded to itself.");
    const inchi_Atom& atom = input.atom[first_index];
    const int num_bonds = recorded_bond_count(atom);
    for (int b = 0; b < num_bonds; ++b) {
        if (atom.neighbor[b] != second_index)
            continue;
        throw MdlMolfileReaderError("Atoms " + int2str(first) + " and " + int2str(second) + " are already bonded.");
    }
}

bool is_special_atom(const std::string& symbol)
{
    return symbol == "A" || symbol == "X" || symbol == "R#" || symbol == "R" || symbol == "*";
}

// Turns a requested valence into the atom's implicit hydrogen count.
void set_inchi_atom_valence(tagInchiAtom* atom, int valence, TaveloLogger& logger, bool alternating_as_inchi_library)
{
    int bond_sum = 0;
    int alternating = 0;
    const int num_bonds = recorded_bond_count(*atom);
    for (int b = 0; b < num_bonds; ++b) {
        const int type = atom->bond_type[b];
        tavelo::check<MdlMolfileReaderError>(
            type <= 3 || alternating_as_inchi_library,
            "Refusing to guess valence of alternating bond (InChI bond type 4 or greater).");
        if (type <= 3)
            bond_sum += type;
        else
            ++alternating;
    }
    if (alternating != 0) {
        // One double bond among them: the sum the InChI library's molfile
        // reader takes for two or three alternating bonds.
        tavelo::check<MdlMolfileReaderError>(
            alternating == 2 || alternating == 3,
            "Refusing to guess valence of alternating bond (InChI bond type 4 or greater).");
        bond_sum += alternating + 1;
    }
    const long long implicit_h = static_cast<long long>(valence) - bond_sum;
    if (implicit_h < 0) {
        logger.log("Valence exceeded on " + std::string(atom->elname) + " atom: " + int2str(bond_sum) +
                   " valences used, but molfile wants to restrict the valence to " + int2str(valence) + ".");
        atom->num_iso_H[0] = 0;
    } else {
        // A V3000 valence can ask for more than the InChI library takes.
        if (implicit_h > MAX_IMPLICIT_HYDROGENS)
            tavelo::check_range<MdlMolfileReaderError>(static_cast<int>(implicit_h), 0, MAX_IMPLICIT_HYDROGENS,
                                                       ("Implicit hydrogen count for VAL=" + int2str(valence)).c_str());
        atom->num_iso_H[0] = static_cast<S_CHAR>(implicit_h);
    }
}

BondStereo V2000_stereo_code_to_BondStereo(int code)
{
    switch (code) {
    case 0:
        return BOND_STEREO_NONE;
    case 1:
        return BOND_STEREO_UP;
    case 6:
        return BOND_STEREO_DOWN;
    case 4:
        return BOND_STEREO_EITHER;
    case 3:
        return BOND_STEREO_DOUBLE_EITHER;
    default:
        throw MdlMolfileReaderError(
            "Bond stereo flag out of range. Only 0 (NONE), 1 (UP), 6 (DOWN), "
            "3 (DOUBLE_EITHER), or 4 (EITHER) is allowed.");
    }
}

// Charge list: the atoms whose atom line set a charge or radical. The first
// CHG or RAD line replaces those values, later lines add to it.
void reset_charges(std::vector<tagInchiAtom*>& charge_list)
{
    for (tagInchiAtom* atom : charge_list) {
        atom->charge = 0;
        atom->radical = 0;
    }
    charge_list.clear();
}

// The entries of an "M  CHG", "M  RAD" or "M  ISO" line, each stored as soon
// as it is read.
template <typename Store>
void read_V2000_property_entries(const std::string& line, ReactionComponent& component, const char* count_label,
                                 const char* atom_label, Store store)
{
    tagINCHI_Input& input = component.inchi_input();
    const int count = str2int(line, 6, 3, true);
    tavelo::check_range<MdlMolfileReaderError>(count, 1, 8, count_label);
    for (int k = 0; k < count; ++k) {
        const int atom_number = str2int(line, 10 + 8 * k, 3, true);
        tavelo::check_range<MdlMolfileReaderError>(atom_number, 1, input.num_atoms, atom_label);
        const int value = str2int(line, 14 + 8 * k, 3, true);
        store(input.atom[atom_number - 1], value);
    }
}

void read_V2000_charges(const std::string& line, std::vector<tagInchiAtom*>& charge_list, ReactionComponent& component)
{
    reset_charges(charge_list);
    read_V2000_property_entries(line, component, "Charge line item count", "Charge line; atom number",
                                [](tagInchiAtom& atom, int value) {
                                    tavelo::check_range<MdlMolfileReaderError>(value, V2000_CHARGE_MIN,
                                                                               V2000_CHARGE_MAX,
                                                                               "Charge line: charge value");
                                    atom.charge = static_cast<S_CHAR>(value);
                                });
}

void read_V2000_radicals(const std::string& line, std::vector<tagInchiAtom*>& charge_list, ReactionComponent& component)
{
    reset_charges(charge_list);
    read_V2000_property_entries(line, component, "Radical line item count", "Radical line; atom number",
                                [](tagInchiAtom& atom, int value) {
                                    tavelo::check_range<MdlMolfileReaderError>(value, 0, 3,
                                                                               "Radical line: radical value");
                                    atom.radical = static_cast<S_CHAR>(value);
                                });
}

void read_V2000_isotopes(const std::string& line, std::vector<tagInchiAtom*>& isotope_list,
                         ReactionComponent& component)
{
    for (tagInchiAtom* atom : isotope_list)
        atom->isotopic_mass = 0;
    isotope_list.clear();
    read_V2000_property_entries(line, component, "ISOtope line item count", "ISOtope line; atom number",
                                [](tagInchiAtom& atom, int value) {
                                    if (value != 0)
                                        check_isotopic_mass<MdlMolfileReaderError>(atom.elname, value);
                                    atom.isotopic_mass = static_cast<AT_NUM>(value);
                                });
}

// A charge, radical or isotope line is stored; any other line is passed over.
void read_V2000_property_line(const std::string& line, std::vector<tagInchiAtom*>& charge_list,
                              std::vector<tagInchiAtom*>& isotope_list, ReactionComponent& component)
{
    if (starts_with(line, MDL_TAG_CHARGE))
        read_V2000_charges(line, charge_list, component);
    else if (starts_with(line, MDL_TAG_RADICAL))
        read_V2000_radicals(line, charge_list, component);
    else if (starts_with(line, MDL_TAG_ISOTOPE))
        read_V2000_isotopes(line, isotope_list, component);
}

// Symbol of a V2000 atom line: columns 32-34, trailing blanks removed.
// Inline, since every atom line takes it.
inline std::string V2000_atom_symbol(const std::string& line)
{
    std::string symbol = line.substr(V2000_SYMBOL_COLUMN, V2000_SYMBOL_WIDTH);
    trim_right(symbol, " ");
    return symbol;
}

void strip_V30_prefix(std::string& line)
{
    if (!starts_with(line, MDL_TAG_V30_LINE))
        throw MdlMolfileReaderError("Invalid V3000 line - must start with '" + MDL_TAG_V30_LINE + "'.");
    line.erase(0, MDL_TAG_V30_LINE.size());
}

// The integer that starts at the offset; what follows it is ignored.
int int_at(const std::string& text, std::size_t offset)
{
    std::string::const_iterator position = text.cbegin() + static_cast<std::ptrdiff_t>(offset);
    return read_int(position, text.cend());
}

// A sign without a digit after it ("CHG=-") is no number, though read_int
// takes it for 0: it would turn a charged atom into a neutral one.
bool parse_V3000_property(const std::string& token, const std::string& key, int& value)
{
    if (!starts_with(token, key))
        return false;
    const std::size_t sign = token.find_first_not_of(" \t\n\v\f\r", key.size());
    if (sign != std::string::npos && (token[sign] == '+' || token[sign] == '-') &&
        (sign + 1 == token.size() || !is_digit(token[sign + 1])))
        throw BadConversion("Invalid integer. Non-digit or end-of-string reached.");
    value = int_at(token, key.size());
    return true;
}

BondStereo V3000_stereo_code_to_BondStereo(int code)
{
    switch (code) {
    case 0:
        return BOND_STEREO_NONE;
    case 1:
        return BOND_STEREO_UP;
    case 2:
        return BOND_STEREO_EITHER;
    case 3:
        return BOND_STEREO_DOWN;
    default:
        throw MdlMolfileReaderError("Unsupported V3000 stereo code (" + int2str(code) + ").");
    }
}

// Splits a V3000 line, prefix removed, into whitespace-separated fields. The
// token buffer is reused, so short fields cost no allocation.
class V3000Fields {
public:
    explicit V3000Fields(const std::string& text) : m_text(text) { }

    // The next field, or false when the line has none left.
    bool next(std::string& token)
    {
        const std::size_t n = m_text.size();
        while (m_pos < n && is_space(m_text[m_pos]))
            ++m_pos;
        const std::size_t start = m_pos;
        while (m_pos < n && !is_space(m_text[m_pos]))
            ++m_pos;
        token.assign(m_text, start, m_pos - start);
        return m_pos > start;
    }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
};

// The atom record holds charge and radical in a signed byte and the mass in
// 16 bits. InChI reads a mass from ISOTOPIC_SHIFT_FLAG - ISOTOPIC_SHIFT_MAX
// on as a shift from the average mass, so an absolute mass must stay below
// that, and within the shifts the library stores for a known element.
void check_V3000_atom_values(const std::string& symbol, int charge, int radical, int mass)
{
    tavelo::check_range<MdlMolfileReaderError>(charge, SCHAR_MIN, SCHAR_MAX, "Charge");
    tavelo::check_range<MdlMolfileReaderError>(radical, SCHAR_MIN, SCHAR_MAX, "Radical");
    tavelo::check_range<MdlMolfileReaderError>(mass, std::numeric_limits<AT_NUM>::min(),
                                               ISOTOPIC_SHIFT_FLAG - ISOTOPIC_SHIFT_MAX - 1, "Isotopic mass");
    if (mass != 0)
        check_isotopic_mass<MdlMolfileReaderError>(symbol, mass);
}

bool starts_number(const std::string& token)
{
    const char c = token.empty() ? '\0' : token[0];
    return c == '+' || c == '-' || is_digit(c);
}

// An integer field read up to its first character that is not part of the
// number; false when the field is missing or does not start with a number.
// A number too long for an int fails.
bool read_int_field(V3000Fields& fields, std::string& token, int& value)
{
    if (!fields.next(token) || !starts_number(token))
        return false;
    value = int_at(token, 0);
    return true;
}

// An integer field that the line cannot do without.
int required_int_field(V3000Fields& fields, std::string& token)
{
    fields.next(token);
    return int_at(token, 0);
}

double required_double_field(V3000Fields& fields, std::string& token)
{
    fields.next(token);
    return str2double(token, false);
}

// The fields of an atom or bond line after its prefix. The first field must
// be the line's number in its block; the refusal names what is not supported.
V3000Fields numbered_V3000_fields(std::string& line, int number, std::string& token, const char* refusal)
{
    strip_V30_prefix(line);
    V3000Fields fields(line);
    int index = 0;
    tavelo::check<MdlMolfileReaderError>(read_int_field(fields, token, index) && index == number, refusal);
    return fields;
}

// The COUNTS line of a V3000 connection table. The S-group and 3D-constraint
// counts must be numbers and are not used.
struct V3000Counts {
    int atom_count;
    int bond_count;
};

V3000Counts read_V3000_counts(const std::string& line, bool chiral_flag)
{
    if (!starts_with_V30(line, MDL_TAG_V30_COUNTS))
        refuse_line("a V3000 CTAB COUNTS line", line);
    std::string::const_iterator position =
        line.cbegin() + static_cast<std::ptrdiff_t>(MDL_TAG_V30_LINE.size() + MDL_TAG_V30_COUNTS.size());
    V3000Counts counts {};
    counts.atom_count = read_int(position, line.cend());
    counts.bond_count = read_int(position, line.cend());
    read_int(position, line.cend()); // S-group count
    read_int(position, line.cend()); // 3D-constraint count
    const int counts_chiral_flag = read_int(position, line.cend());
    tavelo::check_range<MdlMolfileReaderError>(counts_chiral_flag, 0, 1, "V3000 chiral flag");
    tavelo::check<MdlMolfileReaderError>(!chiral_flag || counts_chiral_flag == 1,
                                         "Inconsistent chiral flag: V2000 and V3000 count line disagree on value.");
    return counts;
}

} // namespace

struct MdlMolfileReader::AtomBlock {
    // Charge list: the atoms whose atom line set a charge or radical.
    std::vector<tagInchiAtom*> charge_list;
    // The atoms whose atom line set a mass difference.
    std::vector<tagInchiAtom*> isotope_list;
    std::vector<ValenceRequest> valence_requests;
};

void MdlMolfileReader::read_molecule(const std::string& filename, ReactionComponent& component, int start_line)
{
    m_input_name = filename;
    m_line_number = start_line;
    std::ifstream file(filename);
    if (file.fail())
        throw_error("Can't open input mol file '" + filename + "'");
    read_molecule_from_stream(file, component);
}

void MdlMolfileReader::read_molecule(std::istream& stream, ReactionComponent& component, int start_line)
{
    m_input_name = "std::istream";
    m_line_number = start_line;
    if (stream.fail())
        throw_error("Input mol stream is not open");
    read_molecule_from_stream(stream, component);
}

void MdlMolfileReader::read_molecule_from_stream(std::istream& stream, ReactionComponent& component)
{
    try {
        // Name, program and comment lines carry nothing the identifier needs.
        for (int i = 0; i < 3; ++i)
            get_next_line(stream);
        get_next_line(stream);
        const CountsLine counts = read_counts_line(m_line);

        if (!counts.has_version_tag) {
            read_V2000_molecule_from_stream(counts.atom_count, counts.bond_count, counts.chiral_flag, false,
                                            counts.property_line_count, stream, component);
            return;
        }
        if (m_line.compare(34, 5, MDL_TAG_V2000) == 0) {
            read_V2000_molecule_from_stream(counts.atom_count, counts.bond_count, counts.chiral_flag, true, 0, stream,
                                            component);
        } else if (m_line.compare(34, 5, MDL_TAG_V3000) == 0) {
            tavelo::check<MdlMolfileReaderError>(counts.atom_count == 0,
                                                 "Invalid V3000 file - V2000 atom count must be zero.");
            tavelo::check<MdlMolfileReaderError>(counts.bond_count == 0,
                                                 "Invalid V3000 file - V2000 bond count must be zero.");
            read_V3000_molecule_from_stream(counts.chiral_flag, stream, component);
        } else {
            throw MdlMolfileReaderError("Not an MDL " + MDL_TAG_V2000 + " or " + MDL_TAG_V3000 + " file");
        }
    } catch (const std::exception& e) {
        throw_error(e);
    }
}

template <typename ReadLine>
void MdlMolfileReader::read_record_lines(std::istream& stream, int count, const char* kind, ReadLine read_line)
{
    for (int i = 0; i < count; ++i) {
        try {
            get_next_input_line(stream);
            read_line(i);
        } catch (const ReadFailure&) {
            throw;
        } catch (const std::exception& e) {
            refuse_record(kind, e);
        }
    }
}

template <typename SymbolOf>
bool MdlMolfileReader::skip_placeholder_molecule(std::istream& stream, int atom_count, bool chiral_flag,
                                                 ReactionComponent& component, SymbolOf symbol_of)
{
    if (atom_count != 1)
        return false;
    const LookAheadMark mark = mark_look_ahead(stream);
    get_next_line(stream);
    if (is_special_atom(symbol_of(m_line))) {
        component.initialize(0, chiral_flag);
        skip_to_molfile_end(stream);
        return true;
    }
    return_to(stream, mark);
    return false;
}

MdlMolfileReader::LookAheadMark MdlMolfileReader::mark_look_ahead(std::istream& stream)
{
    LookAheadMark mark;
    mark.line_number = m_line_number;
    // At the end of the input the look-ahead line is empty and fails before
    // any return is needed; asking for the position there would fail the stream.
    mark.at_end = stream.eof();
    if (!mark.at_end) {
        mark.position = stream.tellg();
        tavelo::check<MdlMolfileReaderError>(
            mark.position != std::streampos(-1),
            "Input stream cannot report its read position, needed to look ahead at a single atom");
    }
    return mark;
}

void MdlMolfileReader::return_to(std::istream& stream, const LookAheadMark& mark)
{
    tavelo::check<MdlMolfileReaderError>(!mark.at_end, "Premature end of input");
    stream.clear();
    stream.seekg(mark.position);
    tavelo::check<MdlMolfileReaderError>(!stream.fail(),
                                         "Input stream cannot return to the atom line after looking ahead at it");
    m_line_number = mark.line_number;
}

void MdlMolfileReader::skip_to_molfile_end(std::istream& stream)
{
    while (m_line != MDL_TAG_MOLFILE_END) {
        // As in a property block: a line beginning with "$" starts the next
        // molecule, record or data field, and this molfile lacks its end line.
        if (starts_with(m_line, MDL_TAG_RXN_RD_LINE_START))
            check_molfile_end(m_line);
        get_next_line(stream);
    }
}

void MdlMolfileReader::read_V2000_molecule_from_stream(int atom_count, int bond_count, bool chiral_flag,
                                                       bool version_flag, int property_line_count, std::istream& stream,
                                                       ReactionComponent& component)
{
    if (skip_placeholder_molecule(stream, atom_count, chiral_flag, component, V2000_atom_symbol))
        return;

    initialize_table(component, atom_count, bond_count, chiral_flag);
    tagINCHI_Input& input = component.inchi_input();
    AtomBlock atoms;
    read_record_lines(stream, atom_count, "Invalid atom", [&](int i) { read_V2000_atom_line(i, atoms, input); });
    read_record_lines(stream, bond_count, "Invalid bond", [&](int) { read_V2000_bond_line(input); });
    read_V2000_properties(stream, version_flag, property_line_count, atoms, component);
    // Only an alternating bond is refused here; it is named where the read stands.
    apply_valence_requests(atoms, input, false);
}

// The columns of a V2000 atom line that are read, counted from 1:
//   1-10 x, 11-20 y, 21-30 z, 32-34 symbol, 35-36 mass difference,
//   39 charge code (the last of the charge field 37-39), 49-51 valence.
// The others are ignored.
void MdlMolfileReader::read_V2000_atom_line(int index, AtomBlock& atoms, tagINCHI_Input& input)
{
    tavelo::check<MdlMolfileReaderError>(m_line.size() >= 39,
                                         "Atom lines are expected to be at least 39 characters long each.");
    const double x = str2double(m_line.substr(0, V2000_COORDINATE_WIDTH), true);
    const double y = str2double(m_line.substr(V2000_COORDINATE_WIDTH, V2000_COORDINATE_WIDTH), true);
    const double z = str2double(m_line.substr(2 * V2000_COORDINATE_WIDTH, V2000_COORDINATE_WIDTH), true);
    const std::string symbol = V2000_atom_symbol(m_line);

    int charge = 0;
    int radical = 0;
    const char charge_code = m_line[38];
    if (charge_code != '0') {
        const int code = static_cast<unsigned char>(charge_code) - '0';
        tavelo::check_range<MdlMolfileReaderError>(code, 1, 7, "Charge code");
        if (code == 4)
            radical = 2;
        else
            charge = 4 - code;
        atoms.charge_list.push_back(&input.atom[index]);
    }

    int isotopic_mass = 0;
    const std::string mass_difference = m_line.substr(34, 2);
    if (mass_difference != " 0") {
        const int difference = str2int(mass_difference, true);
        tavelo::check_range<MdlMolfileReaderError>(difference, -3, 4, "Inline mass difference");
        isotopic_mass = ISOTOPIC_SHIFT_FLAG + difference; // a shift from the average mass
        atoms.isotope_list.push_back(&input.atom[index]);
    }

    const std::string valence_field = m_line.size() >= V2000_VALENCE_COLUMN + V2000_VALENCE_WIDTH
        ? m_line.substr(V2000_VALENCE_COLUMN, V2000_VALENCE_WIDTH)
        : "  0";
    if (valence_field != "  0") {
        const int valence_code = str2int(valence_field, true);
        tavelo::check_range<MdlMolfileReaderError>(valence_code, 0, V2000_VALENCE_NONE, "Valence code");
        if (valence_code != 0)
            atoms.valence_requests.push_back(
                {index, valence_code == V2000_VALENCE_NONE ? 0 : valence_code, m_line_number});
    }

    inchi_set_atom(input, index, symbol, x, y, z, charge, radical, isotopic_mass);
}

// Columns 1-3 and 4-6 hold the atom numbers, 7-9 the type, 10-12 the stereo code.
void MdlMolfileReader::read_V2000_bond_line(tagINCHI_Input& input)
{
    const int first = str2int(m_line, 0, 3, true);
    const int second = str2int(m_line, 3, 3, true);
    const int type = str2int(m_line, 6, 3, true);
    const int stereo_code = str2int(m_line, 9, 3, true);
    tavelo::check_range<MdlMolfileReaderError>(type, 1, 8, "Bond type");
    tavelo::check<MdlMolfileReaderError>(type <= 4, "SSS query bonds are not allowed.");
    const BondStereo stereo = V2000_stereo_code_to_BondStereo(stereo_code);
    check_atoms_not_yet_bonded(input, first, second);
    inchi_add_bond(input, atom_index_of(first), atom_index_of(second), type, stereo);
}

void MdlMolfileReader::read_V2000_properties(std::istream& stream, bool version_flag, int property_line_count,
                                             AtomBlock& atoms, ReactionComponent& component)
{
    // Without a version tag the counts line says how many property lines
    // follow; "M  END" may then be missing or be left for the caller.
    int property_lines = 0;
    while (!stream.eof()) {
        if (!version_flag && property_lines >= property_line_count)
            break;
        get_next_line(stream);
        if (starts_with(m_line, MDL_TAG_ATOM_ALIAS) || starts_with(m_line, MDL_TAG_GROUP_ABBREVIATION)) {
            // The alias or group text on the next line may read like any tag.
            get_next_line(stream);
            property_lines += 2;
        } else if (m_line == MDL_TAG_MOLFILE_END) {
            break;
        } else if (starts_with(m_line, MDL_TAG_RXN_RD_LINE_START)) {
            // No property line begins with "$": a molecule, record or data
            // field has begun, and this molfile has ended without its end line.
            check_molfile_end(m_line);
        } else {
            read_V2000_property_line(m_line, atoms.charge_list, atoms.isotope_list, component);
            ++property_lines;
        }
    }
    if (version_flag)
        check_molfile_end(m_line);
}

void MdlMolfileReader::read_V3000_molecule_from_stream(bool chiral_flag, std::istream& stream,
                                                       ReactionComponent& component)
{
    get_next_line(stream);
    expect_V30_line(m_line, MDL_TAG_V30_BLOCK_CTAB_BEGIN, "V3000 CTAB block start");
    get_next_line(stream);
    const V3000Counts counts = read_V3000_counts(m_line, chiral_flag);
    initialize_table(component, counts.atom_count, counts.bond_count, chiral_flag);
    tagINCHI_Input& input = component.inchi_input();

    get_next_line(stream);
    expect_V30_line(m_line, MDL_TAG_V30_BLOCK_ATOM_BEGIN, "V3000 ATOM block start");
    std::string token; // reused by every line, so short fields cost no allocation
    const auto atom_type = [&token](std::string& line) {
        strip_V30_prefix(line);
        V3000Fields fields(line);
        fields.next(token); // index, checked when the line is read as an atom
        fields.next(token);
        return token;
    };
    if (skip_placeholder_molecule(stream, counts.atom_count, chiral_flag, component, atom_type))
        return;
    AtomBlock atoms;
    read_record_lines(stream, counts.atom_count, "Invalid atom",
                      [&](int i) { read_V3000_atom_line(i + 1, token, atoms, input); });
    get_next_line(stream);
    expect_V30_line(m_line, MDL_TAG_V30_BLOCK_ATOM_END, "V3000 ATOM block end");

    if (counts.bond_count >= 1) {
        get_next_line(stream);
        expect_V30_line(m_line, MDL_TAG_V30_BLOCK_BOND_BEGIN, "V3000 BOND block start");
        read_record_lines(stream, counts.bond_count, "Invalid bond",
                          [&](int j) { read_V3000_bond_line(j + 1, token, input); });
        get_next_line(stream);
        expect_V30_line(m_line, MDL_TAG_V30_BLOCK_BOND_END, "V3000 BOND block end");
    }

    skip_V3000_blocks(stream);
    expect_V30_line(m_line, MDL_TAG_V30_BLOCK_CTAB_END, "V3000 CTAB block end");
    get_next_line(stream);
    check_molfile_end(m_line);
    // A valence that needs more implicit hydrogens than the InChI library
    // takes is refused at its atom line.
    apply_valence_requests(atoms, input, true);
}

// Fields: index, atom type, x, y, z, mapping number, then KEY=value properties.
void MdlMolfileReader::read_V3000_atom_line(int number, std::string& token, AtomBlock& atoms, tagINCHI_Input& input)
{
    V3000Fields fields = numbered_V3000_fields(m_line, number, token,
                                               "Cowardly refusing to read V3000 molfile requiring a correspondance "
                                               "matrix for atom numbers - this is not supported yet");
    std::string symbol;
    fields.next(symbol);
    tavelo::check<MdlMolfileReaderError>(!symbol.empty(), "Missing V3000 atom type");
    const double x = required_double_field(fields, token);
    const double y = required_double_field(fields, token);
    const double z = required_double_field(fields, token);

    int charge = 0;
    int valence = 0;
    int radical = 0;
    int mass = 0;
    int mapping = 0;
    // Properties follow the mapping number; without one they are not read.
    if (read_int_field(fields, token, mapping)) {
        while (fields.next(token)) {
            if (!parse_V3000_property(token, MDL_TAG_V30_ATOM_KEY_CHARGE, charge) &&
                !parse_V3000_property(token, MDL_TAG_V30_ATOM_KEY_VALENCE, valence) &&
                !parse_V3000_property(token, MDL_TAG_V30_ATOM_KEY_RADICAL, radical))
                parse_V3000_property(token, MDL_TAG_V30_ATOM_KEY_ISOTOPE, mass);
        }
    }
    check_V3000_atom_values(symbol, charge, radical, mass);
    inchi_set_atom(input, number - 1, symbol, x, y, z, charge, radical, mass);
    if (valence != 0)
        atoms.valence_requests.push_back({number - 1, valence, m_line_number});
}

// Fields: index, type, first and second atom number, then CFG= and others.
void MdlMolfileReader::read_V3000_bond_line(int number, std::string& token, tagINCHI_Input& input)
{
    V3000Fields fields = numbered_V3000_fields(m_line, number, token,
                                               "Refusing to read V3000 molfile requiring a correspondance matrix "
                                               "for bond numbers - this is not supported yet");
    const int type = required_int_field(fields, token);
    const int first = required_int_field(fields, token);
    const int second = required_int_field(fields, token);
    BondStereo stereo = BOND_STEREO_NONE;
    int cfg = 0;
    while (fields.next(token)) {
        if (parse_V3000_property(token, MDL_TAG_V30_STEREO_CFG_KEY, cfg))
            stereo = V3000_stereo_code_to_BondStereo(cfg);
    }
    // On a double bond "either" is the crossed bond, V2000's stereo code 3.
    if (type == 2 && stereo == BOND_STEREO_EITHER)
        stereo = BOND_STEREO_DOUBLE_EITHER;
    tavelo::check_range<MdlMolfileReaderError>(type, 1, 3, "Bond cardinality");
    check_atoms_not_yet_bonded(input, first, second);
    inchi_add_bond(input, atom_index_of(first), atom_index_of(second), type, stereo);
}

// Blocks after the bonds (S-groups, collections, an empty BOND block) are
// passed over whole; the first line after them is left in m_line. A BOND
// block that the counts did not announce must be empty, or its bonds would
// be lost.
void MdlMolfileReader::skip_V3000_blocks(std::istream& stream)
{
    get_next_line(stream);
    const std::string block_begin = "BEGIN";
    const std::size_t block_tag_end = MDL_TAG_V30_LINE.size() + block_begin.size();
    while (starts_with_V30(m_line, block_begin)) {
        const bool uncounted_bonds = is_V30_line(m_line, MDL_TAG_V30_BLOCK_BOND_BEGIN);
        const std::string closing = m_line.substr(0, MDL_TAG_V30_LINE.size()) + "END" + m_line.substr(block_tag_end);
        do {
            get_next_line(stream);
            trim_right(m_line, " ");
            if (uncounted_bonds && m_line != closing)
                refuse_line("V3000 BOND block end", m_line);
        } while (m_line != closing);
        get_next_line(stream);
    }
}

void MdlMolfileReader::apply_valence_requests(const AtomBlock& atoms, tagINCHI_Input& input, bool report_at_atom_line)
{
    for (const ValenceRequest& request : atoms.valence_requests) {
        try {
            set_inchi_atom_valence(&input.atom[request.atom_index], request.valence, m_logger,
                                   m_alternating == AlternatingBondValence::as_inchi_library);
        } catch (const std::exception& e) {
            if (!report_at_atom_line)
                throw;
            m_line_number = request.line_number;
            refuse_record("Invalid atom", e);
        }
    }
}

} // namespace tavelo
