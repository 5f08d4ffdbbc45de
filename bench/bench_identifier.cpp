// Builds the identifier, its auxiliary information and the three keys of
// string-form reactions of 10 to 10,000 components. The components' InChIs,
// AuxInfos and InChIKeys are computed before timing starts, so the figures
// show the reaction's own work (sorting, group texts, layer splitting,
// hashing); time per component must stay flat as the reaction grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/inchi_input.h"
#include "lib/reaction.h"
#include "lib/tavelo_constants.h"
#include "parsers/tavelo_reader.h"

namespace {

struct Molecule {
    std::string inchi;
    std::string auxinfo;
};

// Distinct small molecules: carbon chains of 1 to 60 atoms, plain or with
// one heteroatom at each place up to the chain's middle.
const std::vector<Molecule>& molecule_pool()
{
    static const std::vector<Molecule> pool = [] {
        const char* const hetero[] = {nullptr, "N", "O", "S", "Cl", "Si", "P", "B"};
        std::vector<Molecule> molecules;
        for (int length = 1; length <= 60; ++length) {
            for (const char* element : hetero) {
                for (int place = 0; place < (element ? (length + 1) / 2 : 1); ++place) {
                    tagINCHI_Input input {};
                    std::vector<inchi_Atom> atoms(static_cast<std::size_t>(length));
                    input.atom = atoms.data();
                    input.num_atoms = static_cast<AT_NUM>(length);
                    input.szOptions = const_cast<char*>(tavelo::INCHI_OPTION_CHIRAL_FLAG_OFF);
                    for (int i = 0; i < length; ++i) {
                        const char* symbol = (element && i == place) ? element : "C";
                        tavelo::inchi_set_atom(input, i, symbol, 1.3 * i, 0.75 * (i % 2), 0, 0, 0, 0);
                        if (i > 0)
                            tavelo::inchi_add_bond(input, i - 1, i, INCHI_BOND_TYPE_SINGLE, tavelo::BOND_STEREO_NONE);
                    }
                    Molecule m;
                    tavelo::InChIGenerator().calculate_inchi(input, m.inchi, m.auxinfo);
                    molecules.push_back(m);
                }
            }
        }
        return molecules;
    }();
    return pool;
}

// Identifier and auxiliary information of n components spread over the
// three groups, some molecules repeated.
void make_texts(int n, std::string& identifier, std::string& auxinfo)
{
    const std::vector<Molecule>& pool = molecule_pool();
    std::string inchi_groups[3];
    std::string aux_groups[3];
    for (int i = 0; i < n; ++i) {
        const Molecule& m = pool[(static_cast<std::size_t>(i) * 7919u) % pool.size()];
        const int g = (i % 5) / 2; // 2 of 5 reactants, 2 products, 1 agent
        if (!inchi_groups[g].empty()) {
            inchi_groups[g] += tavelo::DELIM_COMP;
            aux_groups[g] += tavelo::DELIM_COMP;
        }
        inchi_groups[g] += m.inchi.substr(tavelo::INCHI_STD_HEADER.size());
        aux_groups[g] += m.auxinfo.substr(tavelo::INCHI_AUXINFO_HEADER.size());
    }
    identifier = tavelo::TAVELO_STD_HEADER + inchi_groups[0] + tavelo::DELIM_GROUP + inchi_groups[1] +
        tavelo::DELIM_GROUP + inchi_groups[2] + tavelo::DIRECTION_TAG + tavelo::DIRECTION_FORWARD;
    auxinfo = tavelo::TAVELO_AUXINFO_HEADER + aux_groups[0] + tavelo::DELIM_GROUP + aux_groups[1] +
        tavelo::DELIM_GROUP + aux_groups[2];
}

void BM_IdentifierAndKeys(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::string identifier;
    std::string auxinfo;
    make_texts(n, identifier, auxinfo);
    tavelo::Reaction reaction;
    bool reversed = false;
    tavelo::TaveloReader().split_into_reaction(identifier, auxinfo, reaction, &reversed);
    reaction.tavelo_long_key(); // the InChIKeys, once, outside the timing

    std::size_t bytes = 0;
    for (auto _ : state) {
        // Mark the cache stale so every round rebuilds the sorted groups.
        reaction.delete_agent(reaction.add_agent());
        bytes += reaction.tavelo_string().size();
        bytes += reaction.tavelo_auxinfo().size();
        bytes += reaction.tavelo_long_key().size();
        bytes += reaction.tavelo_short_key().size();
        bytes += reaction.tavelo_web_key().size();
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(n),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["distinct_pool"] = static_cast<double>(molecule_pool().size());
}

BENCHMARK(BM_IdentifierAndKeys)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
