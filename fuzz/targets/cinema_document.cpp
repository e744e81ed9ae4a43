// The cinema document as the cinema editor reads and writes it: whatever it reads whole it can write,
// and what it writes reads back as the same cinemas (writing them again gives the same document).
#include "FuzzTarget.h"
#include "data/CinemaXml.h"
#include "engine/core/Log.h"

namespace {

using kro::Common::CinemaXml;

void run(std::span<const uint8_t> bytes) {
    engine::log::Capture quiet;
    std::vector<kro::Common::CinemaData> cinemas;
    if (!CinemaXml::read(fuzz::text(bytes), "fuzz", cinemas)) return;
    std::string problem;
    const auto first = CinemaXml::write(cinemas, problem);  // lines are read apart at the separator
    fuzz::check(first.has_value());
    std::vector<kro::Common::CinemaData> again;
    fuzz::check(CinemaXml::read(*first, "fuzz", again));
    const auto second = CinemaXml::write(again, problem);
    fuzz::check(second && *second == *first);
}

}  // namespace

ASHVALE_FUZZ_TARGET(cinema_document,
                    (std::vector<std::string>{"assets/xmlData/cinema.xml", "assets/xmlData/cinema_en.xml"}), nullptr,
                    run);
