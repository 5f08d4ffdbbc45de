// tavelo_cmdline: prints the Tavelo identifier, its auxiliary information and
// the three keys of an RXN or RD file, or turns a Tavelo identifier file back
// into a reaction file.

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include "lib/reaction.h"
#include "lib/text_helpers.h"
#include "parsers/input_kind.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"
#include "parsers/retaining_stream_buffer.h"
#include "parsers/tavelo_reader.h"
#include "writers/mdl_rdfile_writer.h"
#include "writers/mdl_rxnfile_writer.h"

// True when some argument, the file name included, equals the option
// without regard to (ASCII) case.
bool has_parameter(const std::string& option, int argc, char** argv);

namespace {

using tavelo::InputKind;

const char* const USAGE_TEXT =
    "Usage: tavelo_cmdline <filename> <options>\n"
    "       <filename> may be an RXN or RD file, or a file containing an Tavelo\n"
    "                  string optionally followed by a linefeed and TaveloAux data.\n"
    "       <options>\n"
    "            /force-equilibrium\n"
    "                Forces the reaction to be interpreted as an equilibrium reaction.\n"
    "                Only relevant for RD or RXN file input.\n"
    "            /rd or /rxn\n"
    "                Force output file format of reconstructed reaction file to be RD\n"
    "                or RXN.\n"
    "                Only relevant for Tavelo string input.\n"
    "                If the output file format is not forced, this utility will choose\n"
    "                to write RD files if the reaction has agents, and RXN files if not.\n"
    "\n";

// Only a name that is not there "does not exist"; a file that is there but
// cannot be opened (no permission, a symbolic link that loops or leads
// nowhere) is reported with the system's reason.
std::runtime_error open_failure(const std::string& filename, int error_number)
{
    struct stat status;
    if (::lstat(filename.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return std::runtime_error("File '" + filename + "' does not exist.");
    std::string message = "Cannot open '" + filename + "'";
    if (error_number != 0)
        message += std::string(": ") + std::strerror(error_number);
    return std::runtime_error(message + ".");
}

InputKind input_kind(const std::string& filename)
{
    errno = 0;
    std::ifstream file(filename);
    if (file.fail())
        throw open_failure(filename, errno);
    return tavelo::input_kind_of_first_line(file, filename);
}

// A pipe or FIFO can be read only once, so it is read through one buffer
// that keeps what was read. A name that cannot be examined takes the road of
// a regular file, whose opening reports it. A directory opens like a file
// but reads as empty, so it is refused here.
bool is_read_once(const std::string& filename)
{
    struct stat status;
    if (::stat(filename.c_str(), &status) != 0)
        return false;
    if (S_ISDIR(status.st_mode))
        throw std::runtime_error("'" + filename + "' is a directory, not a file.");
    return !S_ISREG(status.st_mode);
}

// The writes themselves go unchecked: a full disk, a closed standard output
// or a pipe closed early (with SIGPIPE ignored) fails the stream, and that
// shows after the last flush, with the failed write's reason in errno.
void check_standard_output()
{
    std::cout.flush();
    if (std::cout)
        return;
    const int error = errno;
    const std::string message = "Cannot write to standard output";
    throw std::runtime_error(error == 0 ? message + "." : message + ": " + std::strerror(error) + ".");
}

void write_line(const std::string& line)
{
    std::cout << line << '\n' << std::flush;
}

void print_identifier_and_keys(tavelo::Reaction& reaction)
{
    // Each line goes out as soon as it is known, so a later failure leaves
    // the earlier lines in place.
    write_line(reaction.tavelo_string());
    write_line(reaction.tavelo_auxinfo());
    write_line(reaction.tavelo_long_key());
    write_line(reaction.tavelo_short_key());
    write_line(reaction.tavelo_web_key());
}

// An input that ends early leaves a line empty, and the identifier reader
// rejects an empty identifier; a file that cannot be opened reads as empty.
// A failed read or an overlong line ends the run, so that no identifier is
// rebuilt without the rest of its input.
void read_identifier_lines(std::istream& input, const std::string& filename, std::string (&lines)[2])
{
    for (int i = 0; i < 2; ++i)
        tavelo::tavelo_getline_of(input, filename, i + 1, lines[i]);
}

void reconstruct_reaction_file(std::istream& input, const std::string& filename, tavelo::Reaction& reaction,
                               bool force_rd, bool force_rxn)
{
    std::string lines[2];
    read_identifier_lines(input, filename, lines);
    const std::string& identifier = lines[0];
    const std::string& auxinfo = lines[1];
    tavelo::TaveloReader().split_into_reaction(identifier, auxinfo, reaction, nullptr);
    if (force_rxn || (!force_rd && reaction.agents().empty()))
        tavelo::MdlRxnfileWriter().write_reaction(reaction, std::cout);
    else
        tavelo::MdlRDfileWriter().write_reaction(reaction, std::cout);
}

struct Options {
    bool force_equilibrium = false;
    bool force_rd = false;
    bool force_rxn = false;
};

// A regular file is opened again by name; a read-once input comes as the
// stream whose first line was read, rewound to its start.
template <typename Reader>
void read_reaction_file(const std::string& filename, std::istream* read_once, tavelo::Reaction& reaction,
                        bool force_equilibrium)
{
    Reader reader;
    if (read_once != nullptr)
        reader.read_reaction(*read_once, filename, reaction, force_equilibrium, 0);
    else
        reader.read_reaction(filename, reaction, force_equilibrium, 0);
}

void run_road(InputKind kind, const std::string& filename, std::istream* read_once, const Options& options)
{
    tavelo::Reaction reaction;
    switch (kind) {
    case InputKind::Rxn:
        read_reaction_file<tavelo::MdlRxnfileReader>(filename, read_once, reaction, options.force_equilibrium);
        break;
    case InputKind::Rd:
        read_reaction_file<tavelo::MdlRDfileReader>(filename, read_once, reaction, options.force_equilibrium);
        break;
    case InputKind::Identifier:
        if (read_once != nullptr) {
            reconstruct_reaction_file(*read_once, filename, reaction, options.force_rd, options.force_rxn);
        } else {
            std::ifstream file(filename);
            reconstruct_reaction_file(file, filename, reaction, options.force_rd, options.force_rxn);
        }
        return;
    }
    print_identifier_and_keys(reaction);
}

void run_read_once_road(const std::string& filename, const Options& options)
{
    tavelo::RetainingStreamBuffer buffer;
    if (!buffer.open(filename))
        throw open_failure(filename, errno);
    std::istream input(&buffer);
    const InputKind kind = tavelo::input_kind_of_first_line(input, filename);
    input.clear();
    input.seekg(0);
    run_road(kind, filename, &input, options);
}

int run(int argc, char** argv)
{
    if (argc <= 1) {
        std::cerr << USAGE_TEXT << std::flush;
        return 1;
    }
    Options options;
    options.force_equilibrium = has_parameter("/force-equilibrium", argc, argv);
    options.force_rd = has_parameter("/rd", argc, argv);
    options.force_rxn = has_parameter("/rxn", argc, argv);
    if (options.force_rd && options.force_rxn)
        throw std::runtime_error("Only one of /rd and /rxn may be used at a time.");

    const std::string filename = argv[1];
    if (is_read_once(filename))
        run_read_once_road(filename, options);
    else
        run_road(input_kind(filename), filename, nullptr, options);
    check_standard_output();
    return 0;
}

} // namespace

bool has_parameter(const std::string& option, int argc, char** argv)
{
    const std::string wanted = tavelo::lowercase(option);
    for (int i = 1; i < argc; ++i)
        if (tavelo::lowercase(argv[i]) == wanted)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "ERROR: Out of memory.\n" << std::flush;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ERROR: " << e.what() << '\n' << std::flush;
        return 2;
    }
}
