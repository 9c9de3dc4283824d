#include "engine/ui/FontLibrary.h"

#include <system_error>

namespace Engine {

FontLibrary& FontLibrary::Of(Runtime& runtime) { return runtime.Global<FontLibrary>(); }

const FontSource& FontLibrary::TextFontSource() {
    // Where Debian and its derivatives, Arch and Fedora put the fonts-dejavu-core font.
    static const FontSource source{
        "fonts/DejaVuSans.ttf",
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
         "/usr/share/fonts/dejavu/DejaVuSans.ttf"},
        "DejaVu Sans is not installed (package fonts-dejavu-core)",
    };
    return source;
}

const FontSource& FontLibrary::IconFontSource() {
    // Where Debian and its derivatives put the fonts-material-design-icons-iconfont font.
    static const FontSource source{
        "fonts/MaterialIcons-Regular.ttf",
        {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
         "/usr/share/fonts/TTF/MaterialIcons-Regular.ttf"},
        "the icon font Material Icons is not installed (package fonts-material-design-icons-iconfont)",
    };
    return source;
}

std::shared_ptr<Font> FontLibrary::Find(const FontSource& source, std::string* error) const {
    std::string reasons;
    if (packagedFolder && !source.packaged.empty()) {
        // Not packaged is usual on the desktop; packaged but unreadable is worth saying.
        std::string reason;
        if (auto font = Font::Shared(*packagedFolder / source.packaged, reason)) return font;
        if (reason.find("cannot be opened") == std::string::npos) reasons += reason + "; ";
    }
    for (const std::filesystem::path& file : source.system) {
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) continue;
        std::string reason;
        if (auto font = Font::Shared(file, reason)) return font;
        reasons += reason + "; ";
    }
    if (error) *error = reasons + source.missing;
    return nullptr;
}

}  // namespace Engine
