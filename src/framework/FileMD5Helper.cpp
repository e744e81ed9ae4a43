/*
 * Computes a file's MD5 through OpenSSL's EVP interface and returns it as hexadecimal text; every
 * failure gives an empty string, with an error line once digesting has begun.
 */
#include "framework/FileMD5Helper.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace kro {

std::string FileMD5Helper::GenerateFileMD5Upper(const std::string& url) {
    std::error_code ec;
    if (url.empty() || !std::filesystem::is_regular_file(url, ec)) return "";
    std::ifstream in(url, std::ios::binary);
    if (!in) return "";

    // The smart pointer frees the context on every early return below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        engine::log::error("cannot start an MD5 digest of {}", url);
        return "";
    }
    std::vector<char> piece(64 * 1024);
    // The last read is usually short and ends the loop, yet its bytes still count: 100000 bytes
    // arrive as 65536, then 34464. An empty file adds nothing and still gets a digest.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        auto n = in.gcount();
        if (n > 0 && EVP_DigestUpdate(ctx.get(), piece.data(), static_cast<size_t>(n)) != 1) {
            engine::log::error("cannot digest {}", url);
            return "";
        }
    }
    // End of file stops the loop just as a read error does; only bad() tells them apart, so a
    // partial digest is not returned.
    if (in.bad()) {
        engine::log::error("cannot read {} for its MD5 digest", url);
        return "";
    }
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        engine::log::error("cannot finish the MD5 digest of {}", url);
        return "";
    }
    return byteArrayToString({digest, length});
}

std::string FileMD5Helper::byteArrayToString(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x3F becomes "3F".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

}  // namespace kro
