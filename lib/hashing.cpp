#include "lib/hashing.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include <nettle/sha2.h>

namespace tavelo {

const std::string HASH_04_EMPTY_STRING = "UHFF";
const std::string HASH_10_EMPTY_STRING = "UHFFFADPSC";
const std::string HASH_12_EMPTY_STRING = "UHFFFADPSCTJ";
const std::string HASH_14_EMPTY_STRING = "UHFFFADPSCTJAU";
const std::string HASH_17_EMPTY_STRING = "UHFFFADPSCTJAUYIS";

namespace {

using Digest = std::array<std::uint8_t, SHA256_DIGEST_SIZE>;

constexpr std::size_t TRIPLET_COUNT = 16384;

// The InChIKey triplets: "AAA" to "ZZZ" without those beginning with "E"
// and without "TAA" to "TTV", which leaves exactly 2^14 entries.
constexpr std::array<char, 3 * TRIPLET_COUNT> make_triplet_table()
{
    std::array<char, 3 * TRIPLET_COUNT> table {};
    std::size_t n = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        if (a == 'E')
            continue;
        for (char b = 'A'; b <= 'Z'; ++b) {
            for (char c = 'A'; c <= 'Z'; ++c) {
                if (a == 'T' && (b < 'T' || (b == 'T' && c <= 'V')))
                    continue;
                table[n++] = a;
                table[n++] = b;
                table[n++] = c;
            }
        }
    }
    return table;
}

// "AA" to "ZZ"; a 9-bit field reaches only the first 512.
constexpr std::array<char, 2 * 676> make_doublet_table()
{
    std::array<char, 2 * 676> table {};
    std::size_t n = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            table[n++] = a;
            table[n++] = b;
        }
    }
    return table;
}

constexpr std::array<char, 3 * TRIPLET_COUNT> TRIPLETS = make_triplet_table();
constexpr std::array<char, 2 * 676> DOUBLETS = make_doublet_table();

static_assert(TRIPLETS[0] == 'A' && TRIPLETS[1] == 'A' && TRIPLETS[2] == 'A', "first triplet");
static_assert(TRIPLETS[3 * 8192] == 'N' && TRIPLETS[3 * 8192 + 1] == 'D' && TRIPLETS[3 * 8192 + 2] == 'C',
              "middle triplet");
static_assert(TRIPLETS[3 * 16383] == 'Z' && TRIPLETS[3 * 16383 + 1] == 'Z' && TRIPLETS[3 * 16383 + 2] == 'Z',
              "last triplet");

Digest sha256(const std::string& text)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    Digest digest;
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

// The n-bit field of the digest starting at bit `first`, bit 0 being the
// lowest bit of byte 0. Every field used here fits a 3-byte window.
unsigned digest_bits(const Digest& digest, unsigned first, unsigned n)
{
    const unsigned byte = first / 8;
    std::uint32_t window = digest[byte];
    if (byte + 1 < digest.size())
        window |= static_cast<std::uint32_t>(digest[byte + 1]) << 8;
    if (byte + 2 < digest.size())
        window |= static_cast<std::uint32_t>(digest[byte + 2]) << 16;
    return (window >> (first % 8)) & ((1u << n) - 1u);
}

void append_triplet(const Digest& digest, unsigned first, std::string& out)
{
    out.append(&TRIPLETS[3 * digest_bits(digest, first, 14)], 3);
}

// The first `count` letters of the 17-letter sequence: triplets of bits 0,
// 14, 28 and 42, the doublet of bits 56 to 64, and a triplet from bit 64
// (bit 64 feeds both, as in the InChIKey).
std::string hash_letters(const std::string& text, std::size_t count)
{
    const Digest digest = sha256(text);
    std::string out;
    out.reserve(17);
    for (unsigned first : {0u, 14u, 28u, 42u})
        append_triplet(digest, first, out);
    if (count > 12) {
        out.append(&DOUBLETS[2 * digest_bits(digest, 56, 9)], 2);
        append_triplet(digest, 64, out);
    }
    out.resize(count);
    return out;
}

} // namespace

std::string hash04char(const std::string& text)
{
    return hash_letters(text, 4);
}

std::string hash10char(const std::string& text)
{
    return hash_letters(text, 10);
}

std::string hash12char(const std::string& text)
{
    return hash_letters(text, 12);
}

std::string hash14char(const std::string& text)
{
    return hash_letters(text, 14);
}

std::string hash17char(const std::string& text)
{
    return hash_letters(text, 17);
}

std::string sha256hex(const std::string& text)
{
    static const char hex_digits[] = "0123456789abcdef";
    const Digest digest = sha256(text);
    std::string out;
    out.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        if (byte >= 16)
            out += hex_digits[byte >> 4];
        out += hex_digits[byte & 0x0f];
    }
    return out;
}

} // namespace tavelo
