/*
 * Builds the gallery's HTML in memory from picture and findings files that are already on disk.
 * IndexPage walks the states outside and the shapes inside, asks PictureName and FindingsName for
 * the file names of each pair, and looks them up in the folder. Nothing is written here, so the
 * files must be in place before the call. The program that makes the pictures uses the same two
 * name functions, which keeps writer and reader agreed on where a file lies.
 */
#include "app/tolvane-gallery/GalleryPage.h"

#include <fstream>
#include <sstream>

namespace Gallery {

namespace {

// Each input character is replaced once, so the & of a new entity is not escaped again: a<b
// becomes a&lt;b. Other bytes pass through, which leaves UTF-8 captions intact.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string PictureName(const Content::ShowcaseState& state, const Content::ScreenShape& shape) {
    return state.name + "-" + shape.name + ".png";
}

std::string FindingsName(const Content::ShowcaseState& state, const Content::ScreenShape& shape) {
    return state.name + "-" + shape.name + ".txt";
}

std::string IndexPage(const std::filesystem::path& folder, const std::vector<Content::ShowcaseState>& states,
                      const std::vector<Content::ScreenShape>& shapes) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Tolvane: every screen on every shape</title>\n"
            "<style>body{font-family:sans-serif;background:#1c1f26;color:#e8e8e8;margin:16px}"
            "h2{margin:28px 0 8px;font-size:18px}.row{display:flex;gap:14px;align-items:flex-start;overflow-x:auto}"
            "figure{margin:0}figcaption{font-size:12px;margin-top:4px;max-width:270px}"
            "img{border:1px solid #444;display:block}.ok{color:#8c8}.bad{color:#f88;white-space:pre-wrap}"
            "</style></head><body>\n<h1>Every screen on every shape</h1>\n"
            "<p>Each picture at half its pixel size, so shapes compare as on a desk. Under each, what the layout check "
            "found.</p>\n";
    for (const Content::ShowcaseState& state : states) {
        page << "<h2>" << Escaped(state.caption) << " <small>(" << Escaped(state.name) << ")</small></h2>\n<div class=\"row\">\n";
        for (const Content::ScreenShape& shape : shapes) {
            const std::string picture = PictureName(state, shape);
            const bool present = std::filesystem::exists(folder / picture);
            const std::string findings = ReadAll(folder / FindingsName(state, shape));
            page << "<figure>";
            // The width is halved in whole pixels, so 1125 gives 562. No height is given, so the
            // browser keeps the picture's proportions.
            if (present)
                page << "<a href=\"" << picture << "\"><img src=\"" << picture << "\" width=\"" << shape.width / 2 << "\" alt=\""
                     << Escaped(picture) << "\"></a>";
            else page << "<p class=\"bad\">no picture</p>";
            page << "<figcaption>" << Escaped(shape.name);
            if (shape.insets.top > 0.0f || shape.insets.bottom > 0.0f)
                page << " (insets " << shape.insets.top << " top, " << shape.insets.bottom << " bottom)";
            // The findings hold one line per finding, so an empty text stands for a layout with
            // none.
            if (findings.empty()) page << "<br><span class=\"ok\">layout holds</span>";
            else page << "<br><span class=\"bad\">" << Escaped(findings) << "</span>";
            page << "</figcaption></figure>\n";
        }
        page << "</div>\n";
    }
    page << "</body></html>\n";
    return page.str();
}

}  // namespace Gallery
