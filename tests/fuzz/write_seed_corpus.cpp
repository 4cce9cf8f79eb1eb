// Writes the fuzzers' seed corpus from the packed startup window: its window data for the
// description reader, and each unit's property block (and the tab container's tab list) for the
// reader of its kind, so that every fuzzer starts from real input rather than from nothing.
// Usage: write_seed_corpus FOLDER WEB_HOST SITE_HOST FORUM_HOST GROUP_HOST PARTNER_HOST
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>

#include "reader/window/description_packer.h"
#include "reader/window/gbk_encoder.h"
#include "reader/window/startup_window.h"

namespace {

namespace fs = std::filesystem;

// One seed file, in the folder named after the fuzzer that reads it.
void writeSeed(const fs::path& folder, const char* fuzzer, const std::string& name,
               const runtime::Bytes& bytes) {
  const fs::path directory = folder / fuzzer;
  fs::create_directories(directory);
  std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + (directory / name).string());
}

std::string hexName(std::uint32_t unitId) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unitId);
  return text;
}

struct BlockSeeds {
  const fs::path& folder;
  std::string name;

  void operator()(const reader::window::NoBlock&) const {}
  void operator()(const runtime::WindowSettings& s) const {
    writeSeed(folder, "fuzz_window_block", name, runtime::writeWindowBlock(s));
  }
  void operator()(const runtime::HyperLinkerSettings& s) const {
    writeSeed(folder, "fuzz_hyperlink_label_block", name, runtime::writeHyperLinkerBlock(s));
  }
  void operator()(const runtime::BrowserBoxSettings& s) const {
    writeSeed(folder, "fuzz_browser_box_block", name, runtime::writeBrowserBoxBlock(s));
  }
  void operator()(const runtime::PageControlSettings& s) const {
    writeSeed(folder, "fuzz_page_control_block", name, runtime::writePageControlBlock(s));
    writeSeed(folder, "fuzz_tab_list_block", name, s.tabList);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s FOLDER WEB_HOST SITE_HOST FORUM_HOST GROUP_HOST PARTNER_HOST\n",
                 argv[0]);
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const reader::window::HostNames hosts{argv[2], argv[3], argv[4], argv[5], argv[6]};
    const auto description = reader::window::describeStartup(hosts, reader::window::utf8ToGbk);
    writeSeed(folder, "fuzz_stored_description", "startup_window",
              reader::window::packDescription(description).windowData);
    for (const auto& unit : description.records) {
      std::visit(BlockSeeds{folder, hexName(unit.unitId)}, unit.settings);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_seed_corpus: %s\n", error.what());
    return 1;
  }
  return 0;
}
