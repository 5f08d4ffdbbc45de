/*
 * Cuts standard InChIs at their slashes and gathers the pieces of successive components into a
 * major text, a minor text and a proton total. Appending accumulates, so the order of the
 * components shapes both texts. The hashes cover what has been added so far, with the proton total
 * as their leading letter.
 */
#include "lib/inchi_layers.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "lib/hashing.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/tavelo_error.h"

namespace tavelo {

namespace {

// The proton letter of a key: N for none, A beyond twelve either way.
char proton_count2char(std::int64_t protons)
{
    if (protons < -12 || protons > 12)
        return 'A';
    // From -12 to 12 this runs from B to Z, so A stays free for the rest; -1 gives M.
    return static_cast<char>('N' + protons);
}

} // namespace

void InChILayers::append(const std::string& inchi)
{
    if (inchi.empty())
        return;
    const std::size_t first_delim = inchi.find(DELIM_LAYER[0]);
    // A delimiter at index 8, as in "InChI=1S/", also proves that indexes 7 and 6 below exist.
    if (first_delim != 8)
        throw TaveloError("Invalid InChI string - no layers.");
    if (inchi[7] != 'S')
        throw TaveloError("Only standard InChIs are supported.");
    if (inchi[6] != '1')
        throw TaveloError("Only InChI version 1 supported.");

    const char delim = DELIM_LAYER[0];
    std::string major;
    std::string minor;
    bool major_mode = true;
    bool formula = true;
    std::size_t begin = first_delim;
    while (begin < inchi.size()) {
        std::size_t end = inchi.find(delim, begin + 1);
        if (end == std::string::npos)
            end = inchi.size();
        const std::size_t length = end - begin;
        if (formula) {
            major.append(inchi, begin, length);
            formula = false;
        } else if (length == 1) {
            // an empty layer
        } else if (!major_mode) {
            minor.append(inchi, begin, length);
        } else {
            switch (inchi[begin + 1]) {
            case 'c':
            case 'h':
            case 'q':
                major.append(inchi, begin, length);
                break;
            case 'p':
                add_protons(str2int(inchi.substr(begin + 2, length - 2), true));
                break;
            // The first layer of another kind ends major mode for the rest of this text, so an "h"
            // that follows an isotopic "i" layer lands in the minor text.
            default:
                minor.append(inchi, begin, length);
                major_mode = false;
                break;
            }
        }
        begin = end;
    }

    // Drop the leading "/" of each part; an empty formula stays visible.
    if (!major.empty()) {
        major.erase(0, 1);
        // "InChI=1S//" gets here with just its slash erased.
        if (major.empty())
            major = DELIM_LAYER;
    }
    if (!minor.empty())
        minor.erase(0, 1);

    // The members' texts change only after the whole InChI is split, so a bad "p" layer throws
    // before either has grown.
    if (!m_major.empty())
        m_major += DELIM_COMP;
    m_major += major;
    if (!m_minor.empty())
        m_minor += DELIM_COMP;
    m_minor += minor;
}

void InChILayers::append_components(const ComponentList& components)
{
    for (ReactionComponent* component : components) {
        if (!component->is_no_structure())
            append(component->inchi_string());
    }
}

void InChILayers::add_protons(int protons)
{
    // Exact far beyond any letter's range; a sum at the 64-bit bounds would
    // need billions of components, and it stays there instead of wrapping.
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    // Comparing against the bound minus protons keeps the test itself from overflowing.
    if (protons > 0 && m_protons > highest - protons)
        m_protons = highest;
    else if (protons < 0 && m_protons < lowest - protons)
        m_protons = lowest;
    else
        m_protons += protons;
}

std::string InChILayers::minor_hash() const
{
    return proton_count2char(m_protons) + hash04char(m_minor);
}

std::string InChILayers::minor_hash_ext() const
{
    return proton_count2char(m_protons) + hash12char(m_minor);
}

} // namespace tavelo
