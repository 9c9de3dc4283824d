#pragma once
// The gallery's index.html: every state a row, every screen shape a column, each picture with the
// layout findings of its moment under it.

#include "content/showcase/ScreenShape.h"
#include "content/showcase/ShowcaseState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Gallery {

// The file names of a picture and of its findings, in the gallery's folder.
std::string PictureName(const Content::ShowcaseState& state, const Content::ScreenShape& shape);
std::string FindingsName(const Content::ShowcaseState& state, const Content::ScreenShape& shape);

// The page, from the pictures and findings files in `folder` (a missing picture shows as such).
std::string IndexPage(const std::filesystem::path& folder, const std::vector<Content::ShowcaseState>& states,
                      const std::vector<Content::ScreenShape>& shapes);

}  // namespace Gallery
