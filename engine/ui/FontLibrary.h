#pragma once
// Where the game's typefaces come from: the game's packaged data first, read through the
// packaged-data layer (on a phone, the package's assets/), then, on the desktop, the system's
// font folders. One library per runtime, since the packaged data's folder is the game's; the
// fonts themselves are shared by the whole process (Font::Shared).

#include "engine/core/Runtime.h"
#include "engine/ui/Font.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Where one typeface is looked for.
struct FontSource {
    std::filesystem::path packaged;             // in the packaged data, e.g. "fonts/DejaVuSans.ttf"
    std::vector<std::filesystem::path> system;  // then these files (the desktop's), in order
    std::string missing;                        // what is wrong when neither is there
};

class FontLibrary {
public:
    static FontLibrary& Of(Runtime& runtime);

    // The folder of the game's packaged data that FontSource::packaged is relative to: the
    // assets folder, or empty on a phone (paths in the package). Until it is set, fonts come
    // from the system alone.
    void SetPackagedFolder(std::filesystem::path folder) { packagedFolder = std::move(folder); }
    const std::optional<std::filesystem::path>& PackagedFolder() const { return packagedFolder; }

    // The typeface of `source`: the packaged file when there is one that reads as a font, else
    // the first system file that does. Null, with why in `error` (every place tried), when none.
    std::shared_ptr<Font> Find(const FontSource& source, std::string* error = nullptr) const;

    // The text's font, DejaVu Sans: "fonts/DejaVuSans.ttf" of the packaged data, or the
    // system's (package fonts-dejavu-core).
    static const FontSource& TextFontSource();
    std::shared_ptr<Font> TextFont(std::string* error = nullptr) const { return Find(TextFontSource(), error); }

    // The icons' font, Material Icons: "fonts/MaterialIcons-Regular.ttf" of the packaged data, or
    // the system's (package fonts-material-design-icons-iconfont). Its glyphs fill the em square
    // above the baseline.
    static const FontSource& IconFontSource();
    std::shared_ptr<Font> IconFont(std::string* error = nullptr) const { return Find(IconFontSource(), error); }

private:
    std::optional<std::filesystem::path> packagedFolder;
};

}  // namespace Engine
