/*
 * Reads one material from a 3D Studio library into a record of colours and texture-table indexes,
 * then puts that record into GL state before a draw and takes it out again after. Load fills
 * record 0, Apply sets it and Unapply must follow the draw. Apply, Unapply and Blends each look
 * the textures up again and branch on what they find, so the texture table must not change between
 * an Apply and its Unapply.
 */
#include "render/Material.h"

#include "app/Log.h"
#include "platform/Window.h"
#include "render/Engine.h"
#include "render/File3ds.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <GL/gl.h>

#include <cstring>

namespace {

constexpr GLenum kTexture0 = 0x84C0; // GL_TEXTURE0_ARB
constexpr GLenum kTexture1 = 0x84C1; // GL_TEXTURE1_ARB

using ActiveTextureFn = void (*)(GLenum);

// The second texture unit is reached through an entry point looked up at run
// time; null when the driver has none.
ActiveTextureFn ActiveTexture() {
    // The static keeps the first answer, null included, so a first call made before the driver can
    // answer turns the two-unit path off for the rest of the run.
    static ActiveTextureFn fn =
        reinterpret_cast<ActiveTextureFn>(GLGetProcAddress("glActiveTextureARB"));
    return fn;
}

// strncpy writes no terminator when the text fills its limit, hence the explicit one; names are
// cut to 24 characters.
void CopyName(char (&out)[25], const std::string& text) {
    std::strncpy(out, text.c_str(), sizeof out - 1);
    out[sizeof out - 1] = '\0';
}

cTexture* TableTexture(int index) {
    if (index < 0 || index >= static_cast<int>(cResourceManager::Textures.size()))
        return nullptr;
    return cResourceManager::Textures[index];
}

// Texture coordinate generation belongs to the active texture unit, so select the unit before
// calling this.
void SphereMap(bool on) {
    if (on) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

void SetColour(float (&out)[4], const float rgb[3], float scale, float alpha) {
    for (int i = 0; i < 3; ++i)
        out[i] = rgb[i] * scale;
    out[3] = alpha;
}

} // namespace

// For example, transparency 0.25 gives alpha 0.75, a specular channel of 0.8 at strength 0.5 is
// stored as 0.4, and self-illumination 0.5 becomes a grey emission of 0.25.
cMaterialRecord MakeMaterialRecord(const s3dsMaterial& source) {
    cMaterialRecord record = {};
    float alpha = 1.0f - source.transparency;
    SetColour(record.ambient, source.ambient, 1.0f, alpha);
    SetColour(record.diffuse, source.diffuse, 1.0f, alpha);
    SetColour(record.specular, source.specular, source.shinStrength, alpha);
    record.shininess = source.shininess;
    record.alpha = alpha;
    float glow = source.selfIllum / 2.0f;
    const float glowRgb[3] = {glow, glow, glow};
    SetColour(record.emission, glowRgb, 1.0f, alpha);
    record.textureMap = -1;
    record.reflectionMap = -1;
    record.twoSided = source.twoSided;
    return record;
}

cMaterial::~cMaterial() {
    Free();
}

void cMaterial::Free() {
    delete[] records;
    delete[] names;
    records = nullptr;
    names = nullptr;
    count = 0;
    current = 0;
}

// BuildGroups skips a material without names, so models that use this one must be loaded before
// the names go.
void cMaterial::DropNames() {
    delete[] names;
    names = nullptr;
}

// The old contents are released only after the library has opened and shown at least one material,
// so an error return leaves the entry as it was.
int cMaterial::Load(const std::string& materialName, cResourceManager* manager,
                    const std::string& library) {
    cFile3ds file;
    int error = file.Open(library);
    if (error == cFile3ds::OK && file.MaterialNames().empty())
        error = cFile3ds::NOTHING_TO_READ;
    if (error != cFile3ds::OK) {
        file.Close();
        g_Log.Print("MATERIAL: Can't load %s from %s (error %i)\n", materialName.c_str(),
                    library.c_str(), error);
        return error;
    }
    Free();
    name = materialName;
    count = 1;
    // The parentheses zero both arrays: a name the library lacks keeps alpha 0 and empty map
    // names, so no texture is requested for it.
    records = new cMaterialRecord[1]();
    names = new cMaterialNames[1]();
    cMaterialRecord& record = records[0];
    s3dsMaterial source;
    if (file.GetMaterial(materialName, source)) {
        CopyName(names[0].name, source.name);
        CopyName(names[0].textureMap, source.textureMap);
        CopyName(names[0].bumpMap, source.bumpMap);
        CopyName(names[0].reflectionMap, source.reflectionMap);
        record = MakeMaterialRecord(source);
    } else {
        g_Log.Print("MATERIAL: %s has no material %s\n", library.c_str(), materialName.c_str());
    }
    file.Close();

    // This must cover the failed lookup too, because the zeroed index 0 would name the first
    // texture of the table.
    record.textureMap = -1;
    record.reflectionMap = -1;
    if (names[0].textureMap[0])
        record.textureMap = manager->GetTexture(names[0].textureMap, true, scope, true);
    // A reflection map beside a texture map needs a second texture unit.
    if (names[0].reflectionMap[0] && (record.textureMap == -1 || g_HasMultitexture))
        record.reflectionMap = manager->GetTexture(names[0].reflectionMap, true, false, true);
    return cFile3ds::OK;
}

void cMaterial::Apply(unsigned ms) {
    current = 0;
    if (count < 1 || !records)
        return;
    const cMaterialRecord& record = records[0];
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, record.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, record.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, record.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, record.emission);
    // Maps 0..1 onto GL's exponent range of 0..128, so 0.5 gives 64.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<int>(record.shininess * 128.0f));
    if (record.twoSided)
        glDisable(GL_CULL_FACE);

    cTexture* texture = TableTexture(record.textureMap);
    cTexture* reflection = TableTexture(record.reflectionMap);
    // Expects unit 0 to be active on entry and leaves unit 1 active, which is where Unapply
    // starts. Blending stays off in this case.
    if (texture && reflection && ActiveTexture()) {
        glEnable(GL_TEXTURE_2D);
        texture->Bind(ms);
        ActiveTexture()(kTexture1);
        glEnable(GL_TEXTURE_2D);
        reflection->Bind(ms);
        // Acts on unit 1: the reflection is added to the colour that unit 0 produced.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        SphereMap(true);
    } else if (texture) {
        glEnable(GL_TEXTURE_2D);
        // Alpha testing takes precedence, so a four-component texture marked for it is not
        // blended.
        if (texture->alphaTest) {
            glEnable(GL_ALPHA_TEST);
        } else if (texture->components == 4) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        texture->Bind(ms);
    } else if (reflection) {
        glEnable(GL_TEXTURE_2D);
        reflection->Bind(ms);
        SphereMap(true);
    }
}

// Mirrors the branches of Apply without touching GL state; a change to when Apply enables blending
// must be repeated here.
bool cMaterial::Blends() const {
    if (count < 1 || !records)
        return false;
    const cMaterialRecord& record = records[0];
    const cTexture* texture = TableTexture(record.textureMap);
    if (!texture || (TableTexture(record.reflectionMap) && ActiveTexture()))
        return false;
    return !texture->alphaTest && texture->components == 4;
}

// Restores culling, blending and texturing; the glMaterial colours stay in force until something
// sets them again.
void cMaterial::Unapply() {
    if (current < 0 || current >= count || !records)
        return;
    const cMaterialRecord& record = records[current];
    if (record.twoSided)
        glEnable(GL_CULL_FACE);
    cTexture* texture = TableTexture(record.textureMap);
    cTexture* reflection = TableTexture(record.reflectionMap);
    if (texture && reflection && ActiveTexture()) {
        // Unit 1 is cleaned up first, while it is still active; going back to unit 0 last leaves
        // the state the next Apply expects.
        SphereMap(false);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
        ActiveTexture()(kTexture0);
        glDisable(GL_TEXTURE_2D);
    } else if (texture) {
        if (texture->alphaTest)
            glDisable(GL_ALPHA_TEST);
        else if (texture->components == 4)
            glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    } else if (reflection) {
        SphereMap(false);
        glDisable(GL_TEXTURE_2D);
    }
}
