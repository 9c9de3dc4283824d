// Reading models from glTF binaries: the engine's axes and winding, vertex colours, the node tree,
// and files it must refuse.

#include "engine/render/Model.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Figures.h"
#include "engine/render/MeshRenderer.h"

#include "support/TestRuntime.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// A .glb of one triangle facing +Z (counter-clockwise seen from there, as glTF has it), painted
// red, on node "Part" at (1, 2, 3) with an empty child "Tip" one metre above it.
struct GlbBuilder {
    // Index of the last corner as it goes into the file. Only 0 to 2 name one of the three
    // vertices, so 7 gives a file that is sound except for an index past its vertices.
    uint32_t thirdIndex = 2;
    // False leaves COLOR_0 out of the attributes but keeps its bytes in the buffer, so the offsets
    // of the buffer views hold either way.
    bool withColours = true;

    // The binary chunk is filled first because the JSON states its length, and the file header
    // comes after both because it states the length of the whole.
    std::vector<std::byte> Build() const {
        std::vector<uint8_t> bin;
        const auto put = [&bin](const void* data, size_t size) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            bin.insert(bin.end(), bytes, bytes + size);
        };
        // Three floats for each of three corners make 36 bytes, the normals 36 more, the colours
        // 48 and the four 16-bit indices 8, so the chunk is 128 bytes.
        const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        const float colours[] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
        const uint16_t indices[] = {0, 1, static_cast<uint16_t>(thirdIndex), 0};  // padded to 4 bytes
        // The order of these calls fixes the byte offsets written out in "bufferViews" below: 0,
        // 36, 72 and 120. Another array, or another order, needs those numbers changed too.
        put(positions, sizeof positions);
        put(normals, sizeof normals);
        put(colours, sizeof colours);
        put(indices, sizeof indices);
        // The numbers are places in the "accessors" list, not counts or offsets.
        nlohmann::json attributes = {{"POSITION", 0}, {"NORMAL", 1}};
        if (withColours) attributes["COLOR_0"] = 2;
        // The last view covers 6 bytes, the three real indices, while the buffer's length comes
        // from `bin` and so includes the padding.
        const nlohmann::json json = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"name", "Part"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"children", {1}}},
                       {{"name", "Tip"}, {"translation", {0, 1, 0}}}}},
            {"materials", {{{"name", "Tint"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 1, 1, 1}}}}}}},
            {"meshes", {{{"primitives", {{{"attributes", attributes}, {"indices", 3}, {"material", 0}}}}}}},
            {"buffers", {{{"byteLength", bin.size()}}}},
            {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                             {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                             {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 48}},
                             {{"buffer", 0}, {"byteOffset", 120}, {"byteLength", 6}}}},
            {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
                            {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                           {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                           {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
                           {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        };
        // A glTF chunk ends on a multiple of 4 bytes, and JSON may be padded with spaces. Padding
        // comes before the lengths are written, so text.size() counts it below.
        std::string text = json.dump();
        while (text.size() % 4) text.push_back(' ');
        std::vector<uint8_t> file;
        // Lowest byte first, as glTF binaries are on any machine: 0x46546C67 goes out as 67 6C 54
        // 46, which reads "glTF".
        const auto word = [&file](uint32_t value) {
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        word(0x46546C67);  // "glTF"
        word(2);
        // 12 bytes of file header, then for each of the two chunks 8 bytes of length and type
        // followed by its content.
        word(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        word(static_cast<uint32_t>(text.size()));
        word(0x4E4F534A);  // "JSON"
        file.insert(file.end(), text.begin(), text.end());
        word(static_cast<uint32_t>(bin.size()));
        word(0x004E4942);  // "BIN"
        file.insert(file.end(), bin.begin(), bin.end());
        std::vector<std::byte> bytes(file.size());
        std::memcpy(bytes.data(), file.data(), file.size());
        return bytes;
    }
};

TEST(Model, ReadsTheNodesAndTheirMeshInTheEnginesAxes) {
    std::string error;
    const Engine::ModelPtr model = Engine::LoadModel(GlbBuilder{}.Build(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes.size(), 2u);
    const Engine::ModelNode* part = model->Find("Part");
    const Engine::ModelNode* tip = model->Find("Tip");
    ASSERT_TRUE(part && tip);
    EXPECT_EQ(model->Find("Nothing"), nullptr);
    // glTF's +X is the model's left, the engine's its right.
    EXPECT_EQ(part->position, glm::vec3(-1, 2, 3));
    // A parent is an index into the model's nodes, and "Part" comes first in the file.
    EXPECT_EQ(tip->parent, 0);
    // The parent's place is added to the child's own: (-1, 2, 3) and (0, 1, 0) give (-1, 3, 3).
    EXPECT_EQ(model->PositionInModel(*tip), glm::vec3(-1, 3, 3));
    EXPECT_FALSE(tip->mesh);

    ASSERT_TRUE(part->mesh);
    const Engine::Mesh& mesh = *part->mesh;
    EXPECT_EQ(model->TriangleCount(), 1u);
    ASSERT_EQ(mesh.indices.size(), 3u);
    // The corners are fetched through the indices, because the winding lies in their order and not
    // in the order of the vertices.
    const glm::vec3 a = mesh.vertices[mesh.indices[0]].position, b = mesh.vertices[mesh.indices[1]].position,
                    c = mesh.vertices[mesh.indices[2]].position;
    // The file's second vertex is (1, 0, 0). Meshes are mirrored in X like the node positions, or
    // parts and their places would disagree.
    EXPECT_EQ(mesh.vertices[1].position, glm::vec3(-1, 0, 0));
    // Still facing +Z, and clockwise from there as the engine draws its front faces.
    EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 0, 1));
    // Mirroring X alone turns a triangle over: with the order 0, 1, 2 kept, the cross product
    // would be (0, 0, -1) and the dot product -1. Swapping two corners brings it back to +1.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.vertices[0].normal), 0.0f);
    EXPECT_EQ(mesh.vertices[2].color, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(part->materials.size(), 1u);
    EXPECT_EQ(part->materials[0].name, "Tint");
    // The material keeps its own factor of 0.5. It is not folded into the vertex colours, which
    // are still full red above.
    EXPECT_FLOAT_EQ(part->materials[0].color.r, 0.5f);
}

TEST(Model, WithoutVertexColoursItsFacesAreWhite) {
    GlbBuilder plain;
    plain.withColours = false;
    std::string error;
    const Engine::ModelPtr model = Engine::LoadModel(plain.Build(), error);
    ASSERT_TRUE(model) << error;
    // White is the colour that leaves the material's unchanged when the two are multiplied.
    EXPECT_EQ(model->Find("Part")->mesh->vertices[0].color, glm::vec4(1.0f));
}

TEST(Model, RefusesWhatItCannotDrawAndSaysWhy) {
    std::string error;
    GlbBuilder beyond;
    beyond.thirdIndex = 7;
    EXPECT_FALSE(Engine::LoadModel(beyond.Build(), error));
    // The message has to name the index, so that a refusal for some other reason does not pass.
    EXPECT_NE(error.find("index"), std::string::npos) << error;

    // Cleared before each attempt, since a message left from the one before would satisfy the
    // check that follows.
    error.clear();
    std::vector<std::byte> garbage(64, std::byte{0x5A});
    EXPECT_FALSE(Engine::LoadModel(garbage, error));
    EXPECT_FALSE(error.empty());

    // The last 40 bytes are the 8 of the indices and 32 of the colours. The header still claims
    // the full length, as in a download that broke off.
    std::vector<std::byte> cut = GlbBuilder{}.Build();
    cut.resize(cut.size() - 40);
    error.clear();
    EXPECT_FALSE(Engine::LoadModel(cut, error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(Engine::LoadModelFile("no/such/model.glb", error));
    EXPECT_FALSE(error.empty());
}

TEST(Model, InstantiatesItsNodesAsObjectsWithRenderers) {
    std::string error;
    const Engine::ModelPtr model = Engine::LoadModel(GlbBuilder{}.Build(), error);
    ASSERT_TRUE(model) << error;
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& holder = runtime.CreateGameObject("Holder");
    // The objects come back in the order of the model's nodes, which is what lets the checks below
    // match them by index.
    const auto objects = Engine::InstantiateModel(runtime, *model, &holder.GetTransform());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(objects[1]->GetTransform().Parent(), &objects[0]->GetTransform());
    const auto* renderer = objects[0]->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    // The same pointer, not an equal copy: objects made from one model share its mesh.
    EXPECT_EQ(renderer->mesh, model->nodes[0].mesh);
    EXPECT_EQ(objects[1]->GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(objects[1]->GetTransform().Position(), glm::vec3(-1, 3, 3));
}

TEST(Model, EqualMeshesAreSharedAndOthersKept) {
    std::string error;
    auto first = Engine::LoadModel(GlbBuilder{}.Build(), error);
    auto second = Engine::LoadModel(GlbBuilder{}.Build(), error);
    GlbBuilder plain;
    plain.withColours = false;
    auto other = Engine::LoadModel(plain.Build(), error);
    ASSERT_TRUE(first && second && other) << error;
    // Each load builds a mesh of its own. Without this check the one after sharing could pass
    // although nothing was shared.
    ASSERT_NE(first->nodes[0].mesh, second->nodes[0].mesh);
    // Plain pointers, because sharing rewrites the mesh pointers inside the models in place.
    // `first`, `second` and `other` go on owning them.
    std::vector<Engine::Model*> models{first.get(), second.get(), other.get()};
    Engine::ShareEqualMeshes(models);
    EXPECT_EQ(first->nodes[0].mesh, second->nodes[0].mesh);
    EXPECT_NE(first->nodes[0].mesh, other->nodes[0].mesh) << "white vertices are not red ones";
}

TEST(Model, AFigureNeedsEveryPartOfTheRig) {
    std::string error;
    const Engine::ModelPtr model = Engine::LoadModel(GlbBuilder{}.Build(), error);
    ASSERT_TRUE(model) << error;
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& root = runtime.CreateGameObject("Figure");
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well. The
    // line after the call is reached only if nothing was thrown.
    try {
        Engine::Figures::BuildHumanoid(root, *model);
        ADD_FAILURE() << "a model without a Body made a figure";
    } catch (const std::invalid_argument& problem) {
        // The quotes belong to the search, so the missing part must be named as such and not
        // merely appear inside another word.
        EXPECT_NE(std::string(problem.what()).find("\"Body\""), std::string::npos) << problem.what();
    }
}

}  // namespace
