#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The files a random user opens, appends and saves to: a folder of valid WAV
// files of every layout the program meets, broken and hostile ones, and names
// that are no file at all (a folder, a missing file, a missing folder).
class WavePool {
  public:
    explicit WavePool(std::filesystem::path folder);
    ~WavePool();
    WavePool(const WavePool&) = delete;
    WavePool& operator=(const WavePool&) = delete;

    // Names to open or append.
    const std::vector<std::string>& OpenNames() const { return openNames_; }
    // Names to save to: new names with and without an extension, pool files
    // (which saving overwrites), a folder and a name in a missing folder.
    const std::vector<std::string>& SaveNames() const { return saveNames_; }
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    void Add(const std::string& name, const std::vector<std::uint8_t>& bytes);

    std::filesystem::path folder_;
    std::vector<std::string> openNames_;
    std::vector<std::string> saveNames_;
};
