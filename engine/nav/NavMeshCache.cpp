/*
 * Turns rasterised tile layers into one flat run of bytes and back. Save fills a Writer field by
 * field, appends a checksum of all that, and moves the finished file into place. Load reads the
 * whole file, compares the checksum first, then takes the fields through a Reader in the same
 * order, returning null at the first mismatch. The fields carry no names or tags, so the two
 * sequences must change together.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine::NavMeshCache {
namespace {

constexpr char kMagic[4] = {'T', 'N', 'A', 'V'};
// Raise this whenever the order or type of a stored field changes; otherwise an older file with a
// matching checksum would be read under the wrong layout.
constexpr uint32_t kFormat = 1;
// No tile of a level comes near this; a larger size read from a file means the file is damaged.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// 64-bit FNV-1a: xor in a byte, then multiply, wrapping on overflow. The result depends on byte
// order as well as values.
uint64_t Checksum(const unsigned char* bytes, size_t size) {
    uint64_t value = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ULL;
    return value;
}

class Writer {
public:
    // Copies the object's own bytes, so T must be trivially copyable and hold no pointers. Arrays
    // bind by reference and go in whole: boundsMin adds 12 bytes.
    template <class T>
    void Put(const T& value) {
        Append(&value, sizeof value);
    }
    // Overload resolution prefers this for tiles, so their contents are written and not the vector
    // object. The length is not stored; the caller puts it first.
    void Put(const std::vector<unsigned char>& bytes) { Append(bytes.data(), bytes.size()); }
    void Append(const void* bytes, size_t size) {
        if (size == 0) return;
        const size_t at = out.size();
        out.resize(at + size);
        std::memcpy(out.data() + at, bytes, size);
    }
    std::vector<unsigned char> out;
};

class Reader {
public:
    Reader(const unsigned char* data, size_t size) : at(data), end(data + size) {}
    template <class T>
    bool Get(T& value) {
        // Compares against what is left before moving, so `at` never passes `end`; a failed read
        // changes nothing.
        if (static_cast<size_t>(end - at) < sizeof value) return false;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return true;
    }
    bool Get(std::vector<unsigned char>& bytes, size_t size) {
        if (static_cast<size_t>(end - at) < size) return false;
        bytes.assign(at, at + size);
        at += size;
        return true;
    }
    bool AtEnd() const { return at == end; }

private:
    const unsigned char* at;
    const unsigned char* end;
};

void PutSettings(Writer& w, const NavMeshSettings& s) {
    for (const float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                          s.edgeMaxError})
        w.Put(v);
    w.Put(static_cast<int32_t>(s.tileSize));
    w.Put(static_cast<int32_t>(s.maxObstacles));
}

bool SameSettings(Reader& r, const NavMeshSettings& s) {
    for (const float wanted : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                               s.agentMaxSlope, s.edgeMaxError}) {
        float v = 0.0f;
        // Compares bits, so 0.0 and -0.0 count as different, which costs only a rebuild.
        if (!r.Get(v) || std::memcmp(&v, &wanted, sizeof v) != 0) return false;
    }
    int32_t tileSize = 0, maxObstacles = 0;
    return r.Get(tileSize) && tileSize == s.tileSize && r.Get(maxObstacles) && maxObstacles == s.maxObstacles;
}

}  // namespace

std::filesystem::path FileOf(const std::filesystem::path& folder, uint64_t key) {
    // Eight characters, sixteen zero-padded hex digits and four more make 28, plus the terminator:
    // key 255 gives navmesh-00000000000000ff.bin.
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

std::shared_ptr<const NavMeshLayers> Load(const std::filesystem::path& file, uint64_t key,
                                          const NavMeshSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without this the unsigned subtraction below would wrap for a file shorter than its checksum.
    if (bytes.size() < sizeof(uint64_t)) return nullptr;
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body)) return nullptr;

    Reader r(bytes.data(), body);
    char magic[4];
    uint32_t format = 0;
    uint64_t fileKey = 0;
    if (!r.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !r.Get(format) || format != kFormat ||
        !r.Get(fileKey) || fileKey != key || !SameSettings(r, settings))
        return nullptr;
    auto layers = std::make_shared<NavMeshLayers>();
    layers->settings = settings;
    int32_t tilesX = 0, tilesZ = 0;
    uint32_t count = 0;
    if (!r.Get(layers->boundsMin) || !r.Get(layers->boundsMax) || !r.Get(tilesX) || !r.Get(tilesZ) || !r.Get(count))
        return nullptr;
    if (tilesX < 0 || tilesZ < 0) return nullptr;
    layers->tilesX = tilesX;
    layers->tilesZ = tilesZ;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // The size is checked before the tile's memory is allocated.
        if (!r.Get(size) || size > kMaxTileBytes) return nullptr;
        std::vector<unsigned char> tile;
        if (!r.Get(tile, size)) return nullptr;
        layers->tiles.push_back(std::move(tile));
    }
    // Bytes left over mean the tile count and the contents disagree.
    if (!r.AtEnd()) return nullptr;
    return layers;
}

bool Save(const std::filesystem::path& file, uint64_t key, const NavMeshLayers& layers, std::string& error) {
    Writer w;
    w.Put(kMagic);
    w.Put(kFormat);
    w.Put(key);
    PutSettings(w, layers.settings);
    w.Put(layers.boundsMin);
    w.Put(layers.boundsMax);
    w.Put(static_cast<int32_t>(layers.tilesX));
    w.Put(static_cast<int32_t>(layers.tilesZ));
    w.Put(static_cast<uint32_t>(layers.tiles.size()));
    for (const auto& tile : layers.tiles) {
        w.Put(static_cast<uint32_t>(tile.size()));
        w.Put(tile);
    }
    // The argument is computed before Put appends it, so the checksum covers everything but
    // itself, as Load expects.
    w.Put(Checksum(w.out.data(), w.out.size()));

    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    // Another process may write the same build at the same time: each writes its own file and
    // the last rename wins, with whole files either way.
    const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.out.data()), static_cast<std::streamsize>(w.out.size()));
        // Also catches a failed open or write, since a stream's error state persists. The
        // enclosing block closes the file before the rename.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, failed);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        // The message is built first because the remove below overwrites `failed`.
        error = "cannot replace " + file.string() + ": " + failed.message();
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}  // namespace Engine::NavMeshCache
