/*
 * Converts between PAM files with 8-bit samples and the Pam struct, and throws std::runtime_error
 * naming the path on any failure. ReadPam takes header lines until ENDHDR, keeping only the keys
 * it knows. It then checks the header and that the file holds enough bytes, and reads the samples
 * in one block. WritePam writes the header, taking the tuple name from Depth, then all the
 * samples, and reports failure only after closing.
 */
#include "tools/Pam.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tintwave::pngtool {

namespace {

// The lookup below checks that TUPLTYPE and DEPTH agree: RGB with DEPTH 4 is rejected just like an
// unknown type.
const std::map<std::string, int> TupleDepths = {
    {"GRAYSCALE", 1}, {"GRAYSCALE_ALPHA", 2}, {"RGB", 3}, {"RGB_ALPHA", 4}};

}  // namespace

Pam ReadPam(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    if (!std::getline(in, line) || line != "P7")
        throw std::runtime_error(path + ": not a PAM file");
    Pam pam;
    std::string tuple;
    int maxval = 0;
    // Unknown keys are skipped. A missing WIDTH, HEIGHT, DEPTH, MAXVAL or TUPLTYPE leaves 0 or an
    // empty string, which the checks below reject.
    while (std::getline(in, line) && line != "ENDHDR") {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "WIDTH")
            fields >> pam.Width;
        else if (key == "HEIGHT")
            fields >> pam.Height;
        else if (key == "DEPTH")
            fields >> pam.Depth;
        else if (key == "MAXVAL")
            fields >> maxval;
        else if (key == "TUPLTYPE")
            fields >> tuple;
    }
    const auto known = TupleDepths.find(tuple);
    if (known == TupleDepths.end() || known->second != pam.Depth) {
        throw std::runtime_error(
            path + ": tuple type must be GRAYSCALE, GRAYSCALE_ALPHA, RGB or RGB_ALPHA");
    }
    if (maxval != 255) throw std::runtime_error(path + ": only MAXVAL 255 is supported");
    // Each side is capped at 2^24, so the size product with Depth at most 4 stays below 2^50 and
    // cannot overflow a 64-bit size_t.
    if (pam.Width <= 0 || pam.Height <= 0 || pam.Width > 1 << 24 || pam.Height > 1 << 24) {
        throw std::runtime_error(path + ": bad size");
    }
    const std::size_t size = static_cast<std::size_t>(pam.Width) *
                             static_cast<std::size_t>(pam.Height) *
                             static_cast<std::size_t>(pam.Depth);
    // A header may claim far more pixels than the file holds: where the file can be measured,
    // allocate only for what is there.
    if (const std::streampos start = in.tellg(); start != std::streampos(-1)) {
        // The bytes after the header are measured, and the stream is put back at their start for
        // the read. For example, a 2×2 RGB image needs 12 bytes, so 10 remaining bytes throw
        // before anything is allocated.
        in.seekg(0, std::ios::end);
        const std::streamoff held = in.tellg() - start;
        in.seekg(start);
        // Bytes beyond the needed size pass the check and are never read.
        if (!in || held < 0 || static_cast<std::size_t>(held) < size) {
            throw std::runtime_error(path + ": the pixels end early");
        }
    }
    pam.Samples.resize(size);
    // A stream whose position cannot be told skips the measuring above, so a short file is caught
    // only here.
    if (!in.read(reinterpret_cast<char*>(pam.Samples.data()), static_cast<std::streamsize>(size))) {
        throw std::runtime_error(path + ": the pixels end early");
    }
    return pam;
}

void WritePam(const Pam& pam, const std::string& path) {
    // Indexed by Depth, which ReadPam keeps between 1 and 4.
    static const char* const tuples[] = {"", "GRAYSCALE", "GRAYSCALE_ALPHA", "RGB", "RGB_ALPHA"};
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << pam.Width << "\nHEIGHT " << pam.Height << "\nDEPTH " << pam.Depth
        << "\nMAXVAL 255\nTUPLTYPE " << tuples[pam.Depth] << "\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(pam.Samples.data()),
              static_cast<std::streamsize>(pam.Samples.size()));
    // What is still buffered reaches the disk only at close, and may fail there (a full disk).
    out.close();
    // A failed open, a failed write or a failed flush at close all leave the stream failed, so
    // this one check covers every case.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tintwave::pngtool
