#ifndef TAVELO_LIB_HASHING_H
#define TAVELO_LIB_HASHING_H

#include <string>

namespace tavelo {

// Hashes of the empty text.
extern const std::string HASH_04_EMPTY_STRING; // "UHFF"
extern const std::string HASH_10_EMPTY_STRING; // "UHFFFADPSC"
extern const std::string HASH_12_EMPTY_STRING; // "UHFFFADPSCTJ"
extern const std::string HASH_14_EMPTY_STRING; // "UHFFFADPSCTJAU"
extern const std::string HASH_17_EMPTY_STRING; // "UHFFFADPSCTJAUYIS"

// SHA-256 of the text's bytes written in the base-26 letters of the InChIKey.
std::string hash04char(const std::string& text);
std::string hash10char(const std::string& text);
std::string hash12char(const std::string& text);
std::string hash14char(const std::string& text);
std::string hash17char(const std::string& text);

// The digest bytes in lower-case hexadecimal, each without a leading zero.
std::string sha256hex(const std::string& text);

} // namespace tavelo

#endif
