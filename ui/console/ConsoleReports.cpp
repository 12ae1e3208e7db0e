// The console's reports on the graphics driver, the loaded resources and
// 3D Studio files.
#include "ui/console/Console.h"

#include "game/control/GameTick.h"
#include "render/DriverInfo.h"
#include "render/File3ds.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <cctype>
#include <sstream>

namespace {

// The format code is looked at just for compressed textures. The four codes are OpenGL's S3TC
// formats; a different one is reported as unknown rather than guessed.
const char* CompressionText(const TextureState& state) {
    if (!state.compressed)
        return "uncompressed";
    switch (state.internalFormat) {
    case 0x83F0:
        return "type: DXT1, format: RGB";
    case 0x83F1:
        return "type: DXT1, format: RGBA";
    case 0x83F2:
        return "type: DXT3, format: RGBA";
    case 0x83F3:
        return "type: DXT5, format: RGBA";
    default:
        return "unknown compression";
    }
}

void PrintDriver(cConsole& console) {
    console.Printf("---- Driver Info ----\n");
    // Each driver string is a temporary that lives until the end of its statement, long enough for
    // Printf to format and append it.
    console.Printf("Renderer: %s\n", GetDriverString(DS_RENDERER).c_str());
    console.Printf("Vendor: %s\n", GetDriverString(DS_VENDOR).c_str());
    console.Printf("Version: %s\n", GetDriverString(DS_VERSION).c_str());
    console.Printf("---- End of driver info ----\n");
}

void PrintExtensions(cConsole& console) {
    console.Printf("---- Extensions ----\n");
    // Splits the extension list at white space and prints one name per call. Printed in one piece,
    // a long list would be cut at MAX_OUTPUT. An empty list leaves just the two frame lines.
    std::istringstream pieces(GetDriverString(DS_EXTENSIONS));
    std::string piece;
    int number = 1;
    while (pieces >> piece)
        console.Printf("%i. %s\n", number++, piece.c_str());
    console.Printf("---- End of extensions ----\n");
}

void PrintTextures(cConsole& console) {
    console.Printf("---- Texture information ----\n");
    long long total = 0;
    // The printed number is the slot in the resource table, so empty slots show up as gaps in the
    // numbering.
    for (size_t i = 0; i < cResourceManager::Textures.size(); ++i) {
        cTexture* texture = cResourceManager::Textures[i];
        if (!texture)
            continue;
        const TextureState state = QueryTextureState(*texture, g_Tick.frameMs);
        // Bytes are added up before the division, so the total can exceed the sum of the rounded
        // rows: two textures of 1536 bytes show 1 KB each but count as 3 KB together.
        total += state.memorySize;
        console.Printf("%i. %s -- %s. size: %i KB, count: %i, resident: %i\n", static_cast<int>(i),
                       texture->fileName.c_str(), CompressionText(state), state.memorySize / 1024,
                       texture->frames, state.resident);
    }
    console.Printf("Memory aviable: %i KB\n", static_cast<int>(total / 1024));
    console.Printf("---- End of texture information ----\n");
}

void PrintResources(cConsole& console) {
    console.Printf("---- Loaded resources ----\n");
    const auto& models = cResourceManager::Models;
    // The heading gives the number of slots, empty ones included, so fewer rows than that may
    // follow. The same holds for materials and textures below.
    console.Printf("Objects: %i\n", static_cast<int>(models.size()));
    for (size_t i = 0; i < models.size(); ++i) {
        const cModel* model = models[i];
        if (!model)
            continue;
        // No line feed here: the next call finishes this row with the word for the model's kind.
        console.Printf("%2i. %15s  Meshes: %2i  Anims: %2i  ", static_cast<int>(i),
                       model->name.c_str(), model->meshCount, model->animSetCount);
        console.Printf("%s", model->simple ? "Simple\n" : "Complex\n");
    }
    const auto& materials = cResourceManager::Materials;
    console.Printf("Materials: %i\n", static_cast<int>(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i) {
        if (const cMaterial* material = materials[i])
            console.Printf("%2i. %15s  Count: %3i \n", static_cast<int>(i), material->name.c_str(),
                           material->count);
    }
    const auto& textures = cResourceManager::Textures;
    console.Printf("Textures: %i\n", static_cast<int>(textures.size()));
    for (size_t i = 0; i < textures.size(); ++i) {
        if (const cTexture* texture = textures[i])
            console.Printf("%2i. %15s  Count: %3i \n", static_cast<int>(i),
                           texture->fileName.c_str(), texture->frames);
    }
    console.Printf("---- End of resources ----\n");
}

// Accepts the extension in either case, so ".3DS" passes, while ".3dsx" fails on its length. The
// length test also keeps the loop inside the string.
bool IsSummaryExtension(const std::string& extension) {
    static const char wanted[] = ".3ds";
    if (extension.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(extension[i])) != wanted[i])
            return false;
    }
    return true;
}

// The node's own name: the reader joins an instance name to it.
std::string NodeName(const s3dsNode& node) {
    // For name "wheel.left" and instance "left" the suffix is ".left", and "wheel" remains. A name
    // equal to the suffix is kept whole, so the result does not become empty, and without an
    // instance a name ending in a dot keeps that dot.
    const std::string suffix = "." + node.instance;
    if (!node.instance.empty() && node.name.size() > suffix.size() &&
        node.name.compare(node.name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return node.name.substr(0, node.name.size() - suffix.size());
    return node.name;
}

} // namespace

void PrintGLInfo(int selector) {
    if (!g_Console)
        return;
    cConsole& console = *g_Console;
    // The tests are independent rather than chained, so that selector 0 passes all four and prints
    // the reports in order.
    if (selector == 0 || selector == 1)
        PrintDriver(console);
    if (selector == 0 || selector == 2)
        PrintExtensions(console);
    if (selector == 0 || selector == 3)
        PrintTextures(console);
    if (selector == 0 || selector == 4)
        PrintResources(console);
}

void Print3dsSummary(const std::string& fileName) {
    if (!g_Console)
        return;
    cConsole& console = *g_Console;
    // The last dot counts: "ship.v2.3ds" yields ".3ds". A name without a dot gets an error line,
    // while one with another extension returns without output, in both cases before the heading is
    // printed.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        console.Printf("ERROR: invalid file name\n");
        return;
    }
    if (!IsSummaryExtension(fileName.substr(dot)))
        return;
    console.Printf("---- Summary for %s ----\n", fileName.c_str());

    cFile3ds file;
    if (file.Open(fileName) != cFile3ds::OK) {
        console.Printf("ERROR: can't open file\n");
        return;
    }

    const std::vector<std::string>& meshNames = file.MeshNames();
    console.Printf("- meshes: %i -\n", static_cast<int>(meshNames.size()));
    console.Printf(".\xB9.  ....name....  .verts.  .faces.  .texes.  ..mats..\n");
    long long vertices = 0, faces = 0;
    for (size_t i = 0; i < meshNames.size(); ++i) {
        // A fresh mesh for each pass, so nothing from the previous one can leak into this row. A
        // mesh that cannot be read is skipped: it leaves a gap in the numbers and adds nothing to
        // the totals.
        s3dsMesh mesh;
        if (!file.GetMesh(i, mesh))
            continue;
        // The arrays are flat: three entries make a vertex or a face, and two make a texture
        // coordinate. A cube with 24 vertex entries and 36 face entries is listed with 8 vertices
        // and 12 faces.
        const int meshVertices = static_cast<int>(mesh.vertices.size() / 3);
        const int meshFaces = static_cast<int>(mesh.faces.size() / 3);
        console.Printf("%3i  %12s  %7i  %7i  %7i  ", static_cast<int>(i), mesh.name.c_str(),
                       meshVertices, meshFaces, static_cast<int>(mesh.texVertices.size() / 2));
        // The material names continue the mesh's row, which stays open until the line feed after
        // the loop. A mesh without groups just ends its row there.
        for (const s3dsMaterialGroup& group : mesh.groups)
            console.Printf("%s ", group.material.c_str());
        console.Printf("\n");
        vertices += meshVertices;
        faces += meshFaces;
    }
    console.Printf(" -> vertices: %i, faces: %i\n\n", static_cast<int>(vertices),
                   static_cast<int>(faces));

    const std::vector<std::string> materials = file.MaterialNames();
    console.Printf("- materials: %i -\n", static_cast<int>(materials.size()));
    console.Printf(".\xB9.  .......name.......\n");
    for (size_t i = 0; i < materials.size(); ++i)
        console.Printf("%3i  %18s\n", static_cast<int>(i), materials[i].c_str());
    console.Printf("\n");

    console.Printf("- animation. frames: %i -\n", file.AnimationLength());
    console.Printf("object motion:\n");
    const std::vector<s3dsNode> nodes = file.Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const s3dsNode& node = nodes[i];
        // Both lines below show the name without its instance part, since the instance is printed
        // in a field of its own.
        const std::string name = NodeName(node);
        console.Printf("%i. %s:\n", static_cast<int>(i), name.c_str());
        console.Printf("   name: %s, parent:%s, instance:%s.\n", name.c_str(), node.parent.c_str(),
                       node.instance.c_str());
        console.Printf("   pivot: (%6.3f, %6.3f, %6.3f)\n", node.pivot[0], node.pivot[1],
                       node.pivot[2]);
        // Just the number of keys in each track is reported, not their times or values.
        console.Printf("   translate keys: %i\n", static_cast<int>(node.position.size()));
        console.Printf("   rotate keys: %i\n", static_cast<int>(node.rotation.size()));
        console.Printf("   scale keys: %i\n", static_cast<int>(node.scale.size()));
    }
    file.Close();
    console.Printf("---- End of summary ----\n");
}
