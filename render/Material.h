#pragma once

#include <string>

class cResourceManager;

// The names a material had in its 3D Studio library.  Kept only while the
// resource list that loaded the material is read: models of the same list
// find their materials by these names.
struct cMaterialNames {
    char name[25];
    char textureMap[25];
    char bumpMap[25];
    char reflectionMap[25];
};

// Colours are RGBA with A = 1 - transparency.
struct cMaterialRecord {
    float ambient[4];
    float diffuse[4];
    float specular[4]; // specular colour x shininess strength
    float shininess;   // 0..1
    float alpha;
    float emission[4]; // half the self-illumination
    int textureMap;    // texture-table index, or -1
    int reflectionMap; // texture-table index, or -1
    bool twoSided;
};

struct s3dsMaterial;

// The record of a 3D Studio material; both map indexes -1.
cMaterialRecord MakeMaterialRecord(const s3dsMaterial& source);

// One entry of the material table: the material named on a "[materials]"
// line of a resource list, read from a 3D Studio material library.
class cMaterial {
public:
    cMaterial() = default;
    ~cMaterial();
    cMaterial(const cMaterial&) = delete;
    cMaterial& operator=(const cMaterial&) = delete;

    // Reads the material called materialName from the library file and loads
    // its textures.  A result code of cFile3ds: OK, or CANNOT_OPEN,
    // NO_DATABASE, READ_FAILED, NOTHING_TO_READ (no materials); after an
    // error the entry has no
    // record.  A name the library lacks gives a black, untextured record.
    int Load(const std::string& materialName, cResourceManager* manager,
             const std::string& library);
    // Sets the GL material, culling and texture state of record 0; ms
    // advances animated textures.
    void Apply(unsigned ms);
    // Undoes what Apply set.
    void Unapply();
    // Whether Apply turns blending on: what is drawn with it mixes with what
    // lies behind.
    bool Blends() const;
    // Drops the library names (the end of the resource list).
    void DropNames();
    // Releases the records and names.
    void Free();

    int count = 0;
    int current = 0; // the record Unapply undoes
    cMaterialRecord* records = nullptr;
    cMaterialNames* names = nullptr; // null once dropped
    std::string name;                // as written in the resource list
    bool scope = false;              // belongs to the scoped (theme) resource list
};
