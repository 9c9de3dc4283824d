/*
 * Turns a binary glTF file into a flat list of nodes with meshes and materials, and that list into
 * game objects. LoadModelFile reads the bytes, LoadModel parses them, AddNode walks the scene's
 * tree and AppendPrimitive copies out the geometry. The helpers throw on data they cannot use;
 * LoadModel catches that and returns null with the message. X is negated throughout, in positions,
 * normals, translations and rotations, so a change to one has to be made in all. Parents stand
 * before their children in the list, which InstantiateModel relies on.
 */
#include "engine/render/Model.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/PackagedFile.h"
#include "engine/render/MeshRenderer.h"

// The library's own writers want <fstream>; it reads only from memory here.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NOEXCEPTION
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

// The file's numbers, as floats: normalised integers (colours) scaled to 0..1.
std::vector<float> ReadFloats(const tinygltf::Model& file, int accessorIndex, int components) {
    const tinygltf::Accessor& accessor = file.accessors.at(static_cast<size_t>(accessorIndex));
    const int count = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    if (count < components) throw std::runtime_error("an accessor has " + std::to_string(count) + " components, not " + std::to_string(components));
    // An accessor without a buffer view holds -1, which turns into a huge size_t, so at() throws
    // and the load fails with a message.
    const tinygltf::BufferView& view = file.bufferViews.at(static_cast<size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = file.buffers.at(static_cast<size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (size <= 0) throw std::runtime_error("an accessor has an unknown component type");
    // A byte stride of 0 means tightly packed. The packed size counts all the accessor's
    // components, even when fewer are asked for: a float vec4 read as three values still steps 16
    // bytes.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size * count);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes, 24
    // apart from offset 12, end at 12 + 216 + 12 = 240. The count is tested first because count -
    // 1 would wrap around at zero.
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + static_cast<size_t>(size * count) > buffer.data.size())
        throw std::runtime_error("an accessor reaches beyond its buffer");
    std::vector<float> values;
    values.reserve(accessor.count * static_cast<size_t>(components));
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = at + static_cast<size_t>(c * size);
            float value = 0.0f;
            switch (accessor.componentType) {
                // Copied bytewise, since a value inside a buffer need not be aligned for its type.
                // The integer cases below divide by the type's maximum, so a byte of 51 becomes
                // 0.2.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p, sizeof value); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = static_cast<float>(*p) / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t v = 0;
                    std::memcpy(&v, p, sizeof v);
                    value = static_cast<float>(v) / 65535.0f;
                    break;
                }
                default: throw std::runtime_error("an accessor's component type is not read");
            }
            values.push_back(value);
        }
    }
    return values;
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& file, int accessorIndex) {
    const tinygltf::Accessor& accessor = file.accessors.at(static_cast<size_t>(accessorIndex));
    const tinygltf::BufferView& view = file.bufferViews.at(static_cast<size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = file.buffers.at(static_cast<size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) throw std::runtime_error("indices of an unknown type");
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + static_cast<size_t>(size) > buffer.data.size())
        throw std::runtime_error("indices reach beyond their buffer");
    std::vector<uint32_t> indices(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + stride * i;
        // Starts at zero because a narrow index fills only the low bytes: the bytes 34 12 (hex)
        // give 0x1234, with the upper half left clear.
        uint32_t value = 0;
        std::memcpy(&value, p, static_cast<size_t>(size));  // little-endian, as glTF is
        indices[i] = value;
    }
    return indices;
}

// One sub-mesh per primitive; positions and normals mirrored in X, triangles turned.
void AppendPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& primitive, Mesh& mesh,
                     std::vector<Material>& materials) {
    // Mesh takes three indices per triangle, so strips and fans are refused, not converted.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("a primitive is not triangles");
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) throw std::runtime_error("a primitive has no positions");
    const std::vector<float> positions = ReadFloats(file, position->second, 3);
    const size_t count = positions.size() / 3;
    std::vector<float> normals, colours;
    if (const auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end()) normals = ReadFloats(file, n->second, 3);
    if (const auto c = primitive.attributes.find("COLOR_0"); c != primitive.attributes.end()) {
        const int components = file.accessors.at(static_cast<size_t>(c->second)).type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
        colours = ReadFloats(file, c->second, components);
        // Colours without alpha are widened to four values with alpha 1, so the code below deals
        // with one layout.
        if (components == 3) {
            std::vector<float> rgba;
            for (size_t i = 0; i + 2 < colours.size(); i += 3) rgba.insert(rgba.end(), {colours[i], colours[i + 1], colours[i + 2], 1.0f});
            colours = std::move(rgba);
        }
    }
    // An empty list means the attribute is absent and passes; the vertices then keep Vertex's
    // defaults, a normal of +Y and white.
    if ((!normals.empty() && normals.size() != count * 3) || (!colours.empty() && colours.size() != count * 4))
        throw std::runtime_error("a primitive's attributes differ in count");

    // A primitive's indices count from its own first vertex, while all primitives of a mesh share
    // one vertex list. With 24 vertices already held, index 5 becomes 29.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        Vertex v;
        v.position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
        if (!normals.empty()) v.normal = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
        if (!colours.empty()) v.color = {colours[i * 4], colours[i * 4 + 1], colours[i * 4 + 2], colours[i * 4 + 3]};
        mesh.vertices.push_back(v);
    }
    std::vector<uint32_t> indices;
    if (primitive.indices >= 0) {
        indices = ReadIndices(file, primitive.indices);
    } else {
        // Without indices, each three vertices in a row form a triangle.
        for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
    }
    if (indices.empty() || indices.size() % 3 != 0) throw std::runtime_error("a primitive has no whole triangles");
    const auto first = static_cast<uint32_t>(mesh.indices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        // glTF winds front faces counter-clockwise and Mesh wants them clockwise, so the last two
        // corners swap: 0 1 2 becomes 0 2 1.
        for (const size_t k : {t, t + 2, t + 1}) {
            // Tested before the base is added; afterwards a wrong index could pass as another
            // primitive's vertex.
            if (indices[k] >= count) throw std::runtime_error("an index lies beyond its vertices");
            mesh.indices.push_back(base + indices[k]);
        }
    }
    mesh.subMeshes.push_back({first, static_cast<uint32_t>(mesh.indices.size()) - first});

    // A material is pushed even when the primitive names none, so that material i keeps belonging
    // to sub-mesh i.
    Material material;
    if (primitive.material >= 0) {
        const tinygltf::Material& source = file.materials.at(static_cast<size_t>(primitive.material));
        material.name = source.name;
        const auto& c = source.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4)
            material.color = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
        // Only BLEND counts as transparent; a cut-out material (MASK) is drawn as opaque.
        material.transparent = source.alphaMode == "BLEND";
    }
    materials.push_back(material);
}

void AddNode(const tinygltf::Model& file, int index, int parent, Model& model, int depth) {
    // The scene's roots have depth 0, so 65 levels pass. A node listed among its own descendants
    // also ends here instead of recursing without end.
    if (depth > 64) throw std::runtime_error("the node tree is too deep");
    const tinygltf::Node& source = file.nodes.at(static_cast<size_t>(index));
    ModelNode node;
    node.name = source.name;
    node.parent = parent;
    // ModelNode holds position, rotation and scale apart, and a matrix is not split into them.
    if (!source.matrix.empty()) throw std::runtime_error("node \"" + source.name + "\" is placed by a matrix");
    if (source.translation.size() == 3)
        node.position = {-static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                         static_cast<float>(source.translation[2])};
    // glTF stores x, y, z, w, while glm::quat's constructor takes w first. A quarter turn about
    // +Y, (0, 0.707, 0, 0.707), becomes one about -Y.
    if (source.rotation.size() == 4)  // a turn mirrored in X: its axis's Y and Z change sign
        node.rotation = glm::quat{static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                  -static_cast<float>(source.rotation[1]), -static_cast<float>(source.rotation[2])};
    // Mirroring leaves the scale factors as they are.
    if (source.scale.size() == 3)
        node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]), static_cast<float>(source.scale[2])};
    if (source.mesh >= 0) {
        // Each node gets a Mesh of its own, even when several nodes name the same glTF mesh;
        // ShareEqualMeshes can join them afterwards.
        auto mesh = std::make_shared<Mesh>();
        for (const tinygltf::Primitive& primitive : file.meshes.at(static_cast<size_t>(source.mesh)).primitives)
            AppendPrimitive(file, primitive, *mesh, node.materials);
        node.mesh = mesh;
    }
    // The index is taken before the push and handed to the children, which are appended after this
    // node. That puts parents first. An index also stays valid when the vector grows, where a
    // reference to the node would not.
    const int own = static_cast<int>(model.nodes.size());
    model.nodes.push_back(std::move(node));
    for (const int child : source.children) AddNode(file, child, own, model, depth + 1);
}

// Takes the place of the image decoder that TINYGLTF_NO_STB_IMAGE leaves out, and reports failure
// for an image it is given.
bool NoImages(tinygltf::Image*, const int, std::string* error, std::string*, int, int, const unsigned char*, int, void*) {
    if (error) *error = "the engine reads no textures from models";
    return false;
}

}  // namespace

// With duplicate names the first in depth-first order wins. The pointer leads into nodes, so it
// lasts only until that vector changes.
const ModelNode* Model::Find(std::string_view name) const {
    for (const ModelNode& node : nodes)
        if (node.name == name) return &node;
    return nullptr;
}

// Climbs from the node to its root, applying each ancestor's scale, then rotation, then position.
// A node at (1, 0, 0) under an unturned parent at (0, 2, 0) with scale 2 ends at (2, 2, 0). The
// node's own rotation and scale do not move its origin. The node must belong to this model, as its
// parent index is looked up here.
glm::vec3 Model::PositionInModel(const ModelNode& node) const {
    glm::vec3 at = node.position;
    for (int p = node.parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent) {
        const ModelNode& parent = nodes[static_cast<size_t>(p)];
        at = parent.position + parent.rotation * (parent.scale * at);
    }
    return at;
}

// Counts the finest level, and counts a mesh once for each node that uses it.
size_t Model::TriangleCount() const {
    size_t triangles = 0;
    for (const ModelNode& node : nodes)
        if (node.mesh) triangles += node.mesh->TriangleCount();
    return triangles;
}

std::shared_ptr<Model> LoadModel(std::span<const std::byte> bytes, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, as the parser calls it for the images it meets.
    loader.SetImageLoader(&NoImages, nullptr);
    tinygltf::Model file;
    std::string warning;
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()))) {
        if (error.empty()) error = "not a glTF binary";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    try {
        // A file that names no default scene has -1 here, and its first scene is used.
        const int scene = file.defaultScene >= 0 ? file.defaultScene : 0;
        if (file.scenes.empty()) throw std::runtime_error("the file has no scene");
        for (const int root : file.scenes.at(static_cast<size_t>(scene)).nodes) AddNode(file, root, -1, *model, 0);
    } catch (const std::exception& problem) {  // std::out_of_range too: an index to nothing
        error = problem.what();
        return nullptr;
    }
    return model;
}

std::shared_ptr<Model> LoadModelFile(const std::filesystem::path& file, std::string& error) {
    const auto bytes = ReadPackagedFile(file, error);
    if (!bytes) return nullptr;
    return LoadModel(*bytes, error);
}

// Replaces each mesh by the first equal one across all the models, so that the renderer can draw
// their users together. Materials stay with the nodes, so parts of different colours can still
// share. Run it before making objects from the models: a renderer keeps the mesh pointer it was
// given.
void ShareEqualMeshes(std::span<Model* const> models) {
    std::vector<MeshPtr> kept;
    for (Model* model : models)
        for (ModelNode& node : model->nodes) {
            if (!node.mesh) continue;
            // Equality is exact, down to each vertex value. Coarser levels are not compared;
            // meshes from LoadModel have none.
            const auto same = std::find_if(kept.begin(), kept.end(), [&](const MeshPtr& other) {
                return other->vertices == node.mesh->vertices && other->indices == node.mesh->indices &&
                       other->subMeshes == node.mesh->subMeshes;
            });
            if (same == kept.end()) {
                kept.push_back(node.mesh);
            } else {
                node.mesh = *same;
            }
        }
}

std::vector<GameObject*> InstantiateModel(Runtime& runtime, const Model& model, Transform* parent) {
    std::vector<GameObject*> objects;
    objects.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        // Object i is made from node i, so a parent index also finds the parent's object, which
        // exists already because parents come first. Top-level nodes go under the given parent.
        Transform* above = node.parent >= 0 ? &objects[static_cast<size_t>(node.parent)]->GetTransform() : parent;
        GameObject& object = runtime.CreateGameObject(node.name, above);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        if (node.mesh) {
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = node.mesh;
            renderer.materials = node.materials;
        }
        objects.push_back(&object);
    }
    return objects;
}

}  // namespace Engine
