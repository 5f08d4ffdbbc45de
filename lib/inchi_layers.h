#ifndef TAVELO_LIB_INCHI_LAYERS_H
#define TAVELO_LIB_INCHI_LAYERS_H

#include <cstdint>
#include <string>

#include "lib/reaction.h"

namespace tavelo {

// Internal to the key builders: splits standard InChIs into the major layers
// (formula, "c", "h", "q"), the summed "p" layer and the remaining minor
// layers. Lives only inside one key computation of reaction.cpp; declared
// here so that it can be tested.
class InChILayers {
public:
    InChILayers() = default;
    explicit InChILayers(const ComponentList& components) { append_components(components); }

    // Throws TaveloError for a text that is not a standard version-1 InChI,
    // BadConversion for a "p" layer that is not a whole number.
    void append(const std::string& inchi);
    // Appends the InChI of every structure component, in list order.
    void append_components(const ComponentList& components);

    // Proton letter, then hash04char of the minor layers (5 characters).
    std::string minor_hash() const;
    // Proton letter, then hash12char of the minor layers (13 characters).
    std::string minor_hash_ext() const;

    const std::string& major() const { return m_major; }
    const std::string& minor() const { return m_minor; }
    std::int64_t protons() const { return m_protons; }

private:
    void add_protons(int protons);

    std::string m_major;
    std::string m_minor;
    std::int64_t m_protons = 0;
};

} // namespace tavelo

#endif
