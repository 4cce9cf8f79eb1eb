#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "reader/window/description_packer.h"
#include "reader/window/gbk_encoder.h"
#include "reader/window/generated_source.h"
#include "reader/window/startup_window.h"

// Build step: packs the startup window with the given hosts and writes the generated source.
// Usage: window_packer OUTPUT.cpp WEB_HOST SITE_HOST FORUM_HOST GROUP_HOST PARTNER_HOST [KEEP]
// KEEP, for test builds only, cuts the window data to its first KEEP bytes.
int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(
        stderr,
        "usage: %s OUTPUT.cpp WEB_HOST SITE_HOST FORUM_HOST GROUP_HOST PARTNER_HOST [KEEP]\n",
        argv[0]);
    return 2;
  }
  const reader::window::HostNames hosts{argv[2], argv[3], argv[4], argv[5], argv[6]};
  try {
    const auto description = reader::window::describeStartup(hosts, reader::window::utf8ToGbk);
    for (const auto& unit : description.records) {
      if (runtime::identifierSerial(unit.unitId) > description.highestUnitSerial) {
        std::fprintf(stderr, "unit 0x%08X lies above the highest unit serial\n", unit.unitId);
        return 1;
      }
    }
    auto packed = reader::window::packDescription(description);
    if (argc == 8) {
      const auto keep = std::stoul(argv[7]);
      if (keep < packed.windowData.size()) packed.windowData.resize(keep);
    }
    const auto source = reader::window::generatedSource(packed);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_packer: %s\n", error.what());
    return 1;
  }
  return 0;
}
