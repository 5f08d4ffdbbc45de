// Feeds the InChI library one atom of every element it knows with ever more
// implicit hydrogens, 0 to 127, on the roads by which our code reaches it,
// and reports for each sequence how far the library stays sound and how far
// our checks let the counts through:
//   record   an input record as the molfile readers fill it, num_iso_H set:
//            GetINCHI as the forward road calls it, the step-wise generator
//            of InChIKeys (on the atom alone and crowded) and GetINCHI with
//            the SD output;
//   auxinfo  an AuxInfo atom layer such as "rA:1nNa45":
//            Get_inchi_Input_FromAuxInfo;
//   inchi    an InChI such as "H40Na/h1H40": GetStructFromINCHI;
//   valence  the count left to the library (num_iso_H[0] -1) over charges
//            -3..3 and radicals, alone and bonded: how many hydrogens it adds.
// The first three run each element alone, bonded to one carbon (the inchi
// road also to four) or to MAXVAL, charged, as a radical and as deuterium;
// the charged and radical sequences stop at the first severe error, the
// others go on to the first crash. On the auxinfo and inchi roads the
// converter's calls on the record it rebuilt (GetINCHI plain and with the SD
// output) run where our checks let the count through; beyond them the
// record road sweeps both.
//
// Meant to run under valgrind's memcheck (scripts/sweeps/implicit_hydrogens.sh):
// every sequence runs in a child process of its own, which stops at the
// first library call after which memcheck counts an error; a child that
// dies leaves its count unanswered. Either is a crash. Before each library
// call the child tells whether our code makes that call at all, after the
// checks it runs before it (the AuxInfo and InChI text checks, the input
// record guard), so a crash is told apart from one our checks keep off.
//
// Output, one line per sequence:
//   road element class variant neighbours accepted clean first_fatal first_crash verdict
// class is "metal" when the library disconnects the element's hydride;
// accepted the largest count up to which our checks let every count through
// (for the valence road "-");
// clean the largest count up to which every count got an InChI or an
// ordinary error (for the valence road: the most hydrogens the library
// added); first_fatal the first count answered with the library's "severe
// error"; first_crash the first crash; "-" for none. verdict is "unsafe" when
// a crash lies on a call our code makes, else "safe".
//
// Usage: implicit_hydrogen_sweep record|auxinfo|inchi|valence [element ...]
//        (default: every element the library knows, which
//        "implicit_hydrogen_sweep elements" lists)
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <inchi_api.h>
#include <valgrind/valgrind.h>

#include "lib/element_masses.h"
#include "lib/inchi_generator_error.h"
#include "lib/inchi_input.h"
#include "lib/inchi_input_check.h"
#include "lib/string_conversion.h"
#include "lib/text_check/auxinfo_text_check.h"
#include "lib/text_check/inchi_text_check.h"

namespace {

using namespace tavelo;

constexpr int MAX_COUNT = 127;

bool succeeded(int code)
{
    return code == inchi_Ret_OKAY || code == inchi_Ret_WARNING;
}

bool fatal(int code)
{
    return code == inchi_Ret_FATAL || code == inchi_Ret_UNKNOWN;
}

// Whether one of our checks lets its input through.
bool passes(const std::function<void()>& check)
{
    try {
        check();
        return true;
    } catch (const InChIGeneratorError&) {
        return false;
    }
}

// The symbols of every element the library knows, by average mass.
std::vector<std::string> known_elements()
{
    std::vector<std::pair<int, std::string>> by_mass;
    for (char first = 'A'; first <= 'Z'; ++first) {
        const std::string one(1, first);
        if (inchi_average_mass(one) != 0)
            by_mass.emplace_back(inchi_average_mass(one), one);
        for (char second = 'a'; second <= 'z'; ++second) {
            if (inchi_average_mass(one + second) != 0)
                by_mass.emplace_back(inchi_average_mass(one + second), one + second);
        }
    }
    std::sort(by_mass.begin(), by_mass.end());
    std::vector<std::string> elements;
    for (const auto& entry : by_mass)
        elements.push_back(entry.second);
    return elements;
}

// ---- One count in the child process

// Tells the parent, through the pipe, how far a count gets: before each
// library call 'R' (our code makes it) or 'U' (our checks keep it off); a
// memcheck error after it 'x', which ends the child; at the end 'c' (clean)
// or 'f' (severe error) and a value byte; 's' when the sequence stops early.
class Probe {
public:
    explicit Probe(int fd) : m_fd(fd) { }

    // Runs one library call and returns its code.
    int call(bool reached, const std::function<int()>& library_call)
    {
        send(reached ? 'R' : 'U');
        const unsigned errors = VALGRIND_COUNT_ERRORS;
        const int code = library_call();
        if (VALGRIND_COUNT_ERRORS != errors) {
            send('x');
            _exit(0);
        }
        m_fatal = m_fatal || fatal(code);
        return code;
    }

    // Ends a count; returns whether it met a severe error.
    bool finish(int value)
    {
        const bool fatal = m_fatal;
        send(fatal ? 'f' : 'c');
        send(static_cast<char>(std::min(std::max(value, 0), MAX_COUNT)));
        m_fatal = false;
        return fatal;
    }

    // Where our checks keep a call off that the sweep leaves out too.
    void kept_off() { send('U'); }

    // Ends the sequence before its last count.
    void stop() { send('s'); }

private:
    void send(char byte)
    {
        if (write(m_fd, &byte, 1) != 1)
            _exit(1);
    }

    int m_fd;
    bool m_fatal = false;
};

// GetINCHI on a record, its output freed whatever the code.
int get_inchi(Probe& probe, bool reached, inchi_Input& input, const char* options, std::string* inchi = nullptr)
{
    return probe.call(reached, [&] {
        input.szOptions = const_cast<char*>(options);
        inchi_Output output {};
        const int code = lib_GetINCHI(&input, &output);
        if (inchi != nullptr && succeeded(code) && output.szInChI != nullptr)
            inchi->assign(output.szInChI);
        lib_FreeINCHI(&output);
        return code;
    });
}

// The step-wise generator and its InChIKey, as InChIGenerator::inchi_key.
int inchi_key_of(Probe& probe, bool reached, inchi_Input& input, INCHIGEN_HANDLE handle)
{
    return probe.call(reached, [&] {
        INCHIGEN_DATA work {};
        inchi_Output output {};
        int code = lib_INCHIGEN_Setup(handle, &work, &input);
        if (succeeded(code))
            code = lib_INCHIGEN_DoNormalization(handle, &work);
        if (succeeded(code))
            code = lib_INCHIGEN_DoCanonicalization(handle, &work);
        if (succeeded(code))
            code = lib_INCHIGEN_DoSerialization(handle, &work, &output);
        if (succeeded(code) && output.szInChI != nullptr) {
            char key[32];
            char extra1[65];
            char extra2[65];
            lib_GetINCHIKeyFromINCHI(output.szInChI, 0, 0, key, extra1, extra2);
        }
        lib_INCHIGEN_Reset(handle, &work, &output);
        return code;
    });
}

// The converter's two calls on a record it holds, where our checks let the
// count through: the standard InChI that checks the record, then the molfile.
void rebuild_and_write(Probe& probe, bool reached, inchi_Input& input)
{
    if (!reached)
        probe.kept_off();
    else if (succeeded(get_inchi(probe, reached, input, nullptr)))
        get_inchi(probe, reached, input, INCHI_OPTION_OUTPUT_SDF);
}

// ---- The variants

struct Variant {
    const char* name;
    int charge;
    int radical;
    int neighbours; // carbons without hydrogen bonded to the atom
    bool deuterium; // the hydrogens as deuterium
    bool mobile;    // inchi road: a mobile group over the atom and its neighbour

    // Whether the sequence goes on past severe errors to the first crash.
    bool to_crash() const { return charge == 0 && radical == 0; }
};

// The library's limits count an atom's neighbours with its hydrogens, and an
// atom holds at most MAXVAL neighbours: the crowded variants are the worst.
const std::vector<Variant> RECORD_VARIANTS = {
    {"plain", 0, 0, 0, false, false},
    {"charge+1", 1, 0, 0, false, false},
    {"charge-2", -2, 0, 0, false, false},
    {"doublet", 0, INCHI_RADICAL_DOUBLET, 0, false, false},
    {"triplet", 0, INCHI_RADICAL_TRIPLET, 0, false, false},
    {"deuterium", 0, 0, 0, true, false},
    {"bonded", 0, 0, 1, false, false},
    {"crowded", 0, 0, MAXVAL, false, false},
};

const std::vector<Variant> INCHI_VARIANTS = {
    {"plain", 0, 0, 0, false, false},        {"charge+1", 1, 0, 0, false, false}, {"deuterium", 0, 0, 0, true, false},
    {"bonded", 0, 0, 1, false, false},       {"mobile", 0, 0, 1, false, true},    {"bonded-4", 0, 0, 4, false, false},
    {"crowded", 0, 0, MAXVAL, false, false},
};

// ---- Road "record"

// The element's atom (index 0) and its carbons, set as the molfile readers
// set them.
struct Record {
    std::vector<inchi_Atom> atoms;
    inchi_Input input {};
};

void fill_record(Record& record, const std::string& element, const Variant& variant, int hydrogens)
{
    record.atoms.assign(static_cast<std::size_t>(1 + variant.neighbours), inchi_Atom {});
    record.input = inchi_Input {};
    record.input.atom = record.atoms.data();
    record.input.num_atoms = static_cast<AT_NUM>(record.atoms.size());
    inchi_set_atom(record.input, 0, element, 0, 0, 0, variant.charge, variant.radical, 0);
    for (int i = 1; i <= variant.neighbours; ++i) {
        inchi_set_atom(record.input, i, "C", 1.5 * i, 0, 0, 0, 0, 0);
        record.atoms[static_cast<std::size_t>(i)].num_iso_H[0] = 0;
        inchi_add_bond(record.input, 0, i, INCHI_BOND_TYPE_SINGLE, BOND_STEREO_NONE);
    }
    inchi_Atom& atom = record.atoms[0];
    atom.num_iso_H[0] = static_cast<S_CHAR>(variant.deuterium ? 0 : hydrogens);
    atom.num_iso_H[2] = static_cast<S_CHAR>(variant.deuterium ? hydrogens : 0);
}

int run_record(Probe& probe, const std::string& element, const Variant& variant, int hydrogens, INCHIGEN_HANDLE handle)
{
    Record record;
    fill_record(record, element, variant, hydrogens);
    const bool reached = passes([&] { check_inchi_input(record.input); });
    get_inchi(probe, reached, record.input, INCHI_OPTION_CHIRAL_FLAG_OFF);
    // The generator shares the InChI's normalisation: alone and crowded suffice.
    if (&variant == &RECORD_VARIANTS.front() || &variant == &RECORD_VARIANTS.back()) {
        fill_record(record, element, variant, hydrogens);
        inchi_key_of(probe, reached, record.input, handle);
    }
    fill_record(record, element, variant, hydrogens);
    get_inchi(probe, reached, record.input, INCHI_OPTION_OUTPUT_SDF);
    return 0;
}

// ---- Road "auxinfo"

// The atom layer gives an atom's valence after its symbol (its hydrogens
// plus its bond orders), then the charge, the radical and the isotopic
// hydrogens: "Na45", "Na46C1", "Na45+", "Na45.2", "Na0d45". The element's
// atom comes first, its carbons after it, each bonded to atom 1.
std::string auxinfo_for(const std::string& element, const Variant& variant, int hydrogens)
{
    const int bonds = variant.neighbours;
    std::string atoms = element + int2str(variant.deuterium ? bonds : hydrogens + bonds);
    if (variant.charge != 0)
        atoms += (variant.charge > 0 ? "+" : "-") +
            (std::abs(variant.charge) > 1 ? int2str(std::abs(variant.charge)) : std::string());
    if (variant.radical != 0)
        atoms += "." + int2str(variant.radical);
    if (variant.deuterium)
        atoms += "d" + (hydrogens > 1 ? int2str(hydrogens) : std::string());
    std::string numbers = "1";
    std::string bond_layer;
    std::string coordinates = ";";
    for (int i = 2; i <= 1 + bonds; ++i) {
        atoms += "C1";
        numbers += "," + int2str(i);
        bond_layer += "s1;";
        coordinates += ";";
    }
    return "AuxInfo=1/0/N:" + numbers + "/rA:" + int2str(1 + bonds) + "n" + atoms + "/rB:" + bond_layer +
        "/rC:" + coordinates;
}

int run_auxinfo(Probe& probe, const std::string& element, const Variant& variant, int hydrogens)
{
    // Isotopic hydrogens in the layer take no count of 0, and the library
    // reads the valence into a signed byte.
    if ((variant.deuterium && hydrogens == 0) || hydrogens + variant.neighbours > MAX_COUNT)
        return 0;
    const std::string auxinfo = auxinfo_for(element, variant, hydrogens);
    std::string text = "InChI=1S/" + element + "\n" + auxinfo;
    const bool parsed = passes([&] { check_auxinfo_for_conversion(auxinfo); });
    inchi_Input input {};
    InchiInpData data {};
    data.pInp = &input;
    const int code = probe.call(parsed, [&] { return lib_Get_inchi_Input_FromAuxInfo(text.data(), 0, 0, &data); });
    if (succeeded(code))
        rebuild_and_write(probe, parsed && passes([&] { check_inchi_input(input); }), input);
    input.szOptions = nullptr;
    lib_Free_inchi_Input(&input);
    return 0;
}

// ---- Road "inchi"

std::string counted(const std::string& symbol, int count)
{
    return count == 0 ? "" : count == 1 ? symbol : symbol + int2str(count);
}

// The formula in Hill order (carbon, hydrogen, then the others
// alphabetically) with the layers that put the hydrogens on the element's
// atom, numbered after its carbons: "H40Na/h1H40", "CH40Na/c1-2/h2H40",
// "H40Na/h1H40/i1D40", "CH40Na/c1-2/h(H40,1,2)", "C4H40Na/c1-5(2,3)4/h5H40".
std::string inchi_for(const std::string& element, const Variant& variant, int hydrogens)
{
    const int carbons = variant.neighbours + (element == "C" ? 1 : 0);
    std::string formula = counted("C", carbons) + counted("H", hydrogens + (element == "H" ? 1 : 0));
    if (element != "C" && element != "H")
        formula = element < "H" && carbons == 0 ? element + formula : formula + element;
    const std::string atom = int2str(1 + variant.neighbours);
    std::string text = "InChI=1S/" + formula;
    if (variant.neighbours == 1)
        text += "/c1-2";
    if (variant.neighbours > 1) {
        text += "/c1-" + atom + "(2";
        for (int i = 3; i < variant.neighbours; ++i)
            text += "," + int2str(i);
        text += ")" + int2str(variant.neighbours);
    }
    if (hydrogens > 0)
        text += variant.mobile ? "/h(" + counted("H", hydrogens) + ",1,2)" : "/h" + atom + counted("H", hydrogens);
    if (variant.charge != 0)
        text += std::string("/q") + (variant.charge > 0 ? "+" : "-") + int2str(std::abs(variant.charge));
    if (variant.deuterium && hydrogens > 0)
        text += "/i" + atom + counted("D", hydrogens);
    return text;
}

int run_inchi(Probe& probe, const std::string& element, const Variant& variant, int hydrogens)
{
    std::string text = inchi_for(element, variant, hydrogens);
    const bool parsed = passes([&] { check_inchi_for_conversion(text); });
    inchi_InputINCHI input {};
    input.szInChI = text.data();
    inchi_OutputStruct output {};
    const int code = probe.call(parsed, [&] { return lib_GetStructFromINCHI(&input, &output); });
    if (succeeded(code)) {
        inchi_Input rebuilt {};
        rebuilt.atom = output.atom;
        rebuilt.num_atoms = output.num_atoms;
        rebuild_and_write(probe, parsed && passes([&] { check_inchi_input(rebuilt); }), rebuilt);
    }
    lib_FreeStructFromINCHI(&output);
    return 0;
}

// ---- Road "valence"

// The hydrogen atoms of an InChI's formula, multipliers included: "Na.5H" 5.
int formula_hydrogens(const std::string& inchi)
{
    const std::size_t begin = inchi.find('/') + 1;
    const std::size_t end = std::min(inchi.find('/', begin), inchi.size());
    const auto digit = [&](std::size_t pos) {
        return pos < end && std::isdigit(static_cast<unsigned char>(inchi[pos]));
    };
    int total = 0;
    int multiplier = 1;
    for (std::size_t pos = begin; pos < end; ++pos) {
        if (inchi[pos] == '.') {
            multiplier = 1;
        } else if (digit(pos) && (pos == begin || inchi[pos - 1] == '.')) {
            multiplier = std::atoi(inchi.c_str() + pos);
            while (digit(pos + 1))
                ++pos;
        } else if (inchi[pos] == 'H' && !(pos + 1 < end && std::islower(static_cast<unsigned char>(inchi[pos + 1])))) {
            total += multiplier * (digit(pos + 1) ? std::atoi(inchi.c_str() + pos + 1) : 1);
        }
    }
    return total;
}

std::vector<Variant> valence_cases()
{
    std::vector<Variant> cases;
    for (int charge = -3; charge <= 3; ++charge)
        for (int radical = 0; radical <= INCHI_RADICAL_TRIPLET; ++radical)
            for (const int neighbours : {0, 1})
                cases.push_back({"valence", charge, radical, neighbours, false, false});
    return cases;
}

// The hydrogens the library adds itself to the element's atom, over charges
// -3..3 and radicals, alone and bonded (its carbon carries none).
int run_valence(Probe& probe, const std::string& element, const Variant& variant)
{
    Record record;
    fill_record(record, element, variant, 0);
    record.atoms[0].num_iso_H[0] = -1;
    const bool reached = passes([&] { check_inchi_input(record.input); });
    std::string inchi;
    const int code = get_inchi(probe, reached, record.input, INCHI_OPTION_CHIRAL_FLAG_OFF, &inchi);
    return succeeded(code) ? formula_hydrogens(inchi) : 0;
}

// ---- Running the sequences

struct Report {
    int accepted = -1;
    int clean = -1;
    int first_fatal = -1;
    int first_crash = -1;
    bool unsafe = false;
    int most = 0; // the largest value a step returned
};

// Runs step(n) for n = 0..last in a child process and reads what it tells.
Report run_sequence(int last, bool to_crash, const std::function<int(Probe&, int)>& step)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(pipe_ends[0]);
        Probe probe(pipe_ends[1]);
        for (int n = 0; n <= last; ++n) {
            if (probe.finish(step(probe, n)) && !to_crash && n < last) {
                probe.stop();
                break;
            }
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    Report report;
    int n = 0;
    bool refused_before = false; // our checks kept a lower count off
    bool refused = false;
    bool reached = true; // the last call the child began
    bool crashed = false;
    bool stopped = false;
    char byte;
    while (!crashed && !stopped && read(pipe_ends[0], &byte, 1) == 1) {
        if (byte == 's') {
            stopped = true;
        } else if (byte == 'R' || byte == 'U') {
            reached = byte == 'R';
            refused = refused || !reached;
        } else if (byte == 'x') {
            crashed = true;
        } else {
            char value = 0;
            if (read(pipe_ends[0], &value, 1) != 1)
                break;
            report.most = std::max(report.most, static_cast<int>(value));
            if (byte == 'f' && report.first_fatal < 0)
                report.first_fatal = n;
            if (report.first_fatal < 0)
                report.clean = n;
            refused_before = refused_before || refused;
            if (!refused_before)
                report.accepted = n;
            refused = false;
            reached = true;
            ++n;
        }
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (n <= last && !stopped) {
        report.first_crash = n;
        report.unsafe = reached;
    }
    return report;
}

std::string field(int value)
{
    return value < 0 ? "-" : int2str(value);
}

// The library's notion of a metal: it disconnects the element's hydride.
bool is_metal(const std::string& element)
{
    Record record;
    fill_record(record, element, RECORD_VARIANTS[0], 1);
    record.input.szOptions = nullptr;
    inchi_Output output {};
    const int code = lib_GetINCHI(&record.input, &output);
    const bool metal =
        succeeded(code) && output.szInChI != nullptr && std::string(output.szInChI).find('.') != std::string::npos;
    lib_FreeINCHI(&output);
    return metal;
}

void print(const char* road, const std::string& element, bool metal, const Variant& variant, const Report& report,
           int clean)
{
    std::cout << road << ' ' << element << ' ' << (metal ? "metal" : "non-metal") << ' ' << variant.name << ' '
              << variant.neighbours << ' ' << field(report.accepted) << ' ' << field(clean) << ' '
              << field(report.first_fatal) << ' ' << field(report.first_crash) << ' '
              << (report.unsafe ? "unsafe" : "safe") << std::endl;
}

void sweep_counts(const char* road, const std::string& element, bool metal, const std::vector<Variant>& variants,
                  const std::function<int(Probe&, const Variant&, int)>& step)
{
    for (const Variant& variant : variants) {
        // In an InChI a hydrogen atom bonded to a carbon is that carbon's hydrogen.
        if (std::string(road) == "inchi" && element == "H" && variant.neighbours > 0)
            continue;
        const Report report =
            run_sequence(MAX_COUNT, variant.to_crash(), [&](Probe& probe, int n) { return step(probe, variant, n); });
        print(road, element, metal, variant, report, report.clean);
    }
}

void sweep(const std::string& road, const std::string& element, INCHIGEN_HANDLE handle)
{
    const bool metal = is_metal(element);
    if (road == "record") {
        sweep_counts("record", element, metal, RECORD_VARIANTS, [&](Probe& probe, const Variant& variant, int n) {
            return run_record(probe, element, variant, n, handle);
        });
    } else if (road == "auxinfo") {
        sweep_counts("auxinfo", element, metal, RECORD_VARIANTS, [&](Probe& probe, const Variant& variant, int n) {
            return run_auxinfo(probe, element, variant, n);
        });
    } else if (road == "inchi") {
        sweep_counts("inchi", element, metal, INCHI_VARIANTS, [&](Probe& probe, const Variant& variant, int n) {
            return run_inchi(probe, element, variant, n);
        });
    } else if (road == "elements") {
        std::cout << element << '\n';
    } else if (road == "valence") {
        const std::vector<Variant> cases = valence_cases();
        Report report = run_sequence(static_cast<int>(cases.size()) - 1, true, [&](Probe& probe, int n) {
            return run_valence(probe, element, cases[static_cast<std::size_t>(n)]);
        });
        report.accepted = -1; // not a count of hydrogens
        print("valence", element, metal, {"charges-radicals", 0, 0, 0, false, false}, report, report.most);
    } else {
        std::cerr << "implicit_hydrogen_sweep: unknown road " << road
                  << " (record, auxinfo, inchi, valence, elements)\n";
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: implicit_hydrogen_sweep record|auxinfo|inchi|valence|elements [element ...]\n";
        return 2;
    }
    std::vector<std::string> elements(argv + 2, argv + argc);
    if (elements.empty())
        elements = known_elements();
    const INCHIGEN_HANDLE handle = lib_INCHIGEN_Create();
    for (const std::string& element : elements)
        sweep(argv[1], element, handle);
    lib_INCHIGEN_Destroy(handle);
    return 0;
}
