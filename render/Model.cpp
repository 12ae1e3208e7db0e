/*
 * Loads a model file into per-mesh arrays, derives normals, material groups and animation sets
 * from it, and makes instances that share the loaded arrays. Load runs its steps in a fixed order
 * because later ones read what earlier ones stored. An instance from CloneFrom has its own mesh
 * records, frame counters and sets but points at the resource's vertex data, so the resource must
 * outlive it. The shared flag tells FreeParts which arrays to leave alone.
 */
#include "render/Model.h"

#include "app/Log.h"
#include "render/DataFile.h"
#include "render/File3ds.h"
#include "render/KeyframeBaker.h"
#include "render/Material.h"
#include "render/ResourceManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// (3, 0, 4) gives (0.6, 0, 0.8). The length is taken before anything is written, so out may be the
// same array as v.
void Vec3UnitTo(const float* v, float* out) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = length > 0 ? v[i] / length : 0.0f;
}

// Puts every mesh of the set on the first frame of its run; an unknown type stops the set.
// Stopping leaves the meshes on their current frames, and the timer is not cleared in either case.
void cAnimSet::Start(int newType) {
    if (newType < ANIM_STOPPED || newType > ANIM_PING_PONG)
        newType = ANIM_STOPPED;
    type = newType;
    switch (type) {
    case ANIM_STOPPED:
        direction = ANIM_NONE;
        return;
    case ANIM_ONCE_FORWARD:
    case ANIM_LOOP_FORWARD:
        direction = ANIM_FORWARD;
        break;
    case ANIM_ONCE_BACKWARD:
    case ANIM_LOOP_BACKWARD:
        direction = ANIM_BACKWARD;
        break;
    default:
        // Ping-pong flips the direction left by the previous run, so a set that was stopped goes
        // forward first. Advance relies on this when it calls Start again at the end of a run.
        direction = direction == ANIM_FORWARD ? ANIM_BACKWARD : ANIM_FORWARD;
        break;
    }
    for (int i = 0; i < entryCount; ++i) {
        cAnimEntry& e = entries[i];
        // endFrame is exclusive, hence the -1. A ping-pong over 0..3 shows 0, 1, 2, 2, 1, 0, 0, 1:
        // the turning frame is held for one extra step.
        e.mesh->currentFrame = direction == ANIM_FORWARD ? e.firstFrame : e.endFrame - 1;
    }
}

void cAnimSet::Reset() {
    type = ANIM_STOPPED;
    direction = ANIM_NONE;
}

// Time is gathered only while the set runs, and the remainder carries over to the next call. From
// 0, a call with 70 ms makes two steps and keeps 10; exactly 30 ms makes none yet, as the test is
// strict.
void cAnimSet::Advance(unsigned ms) {
    if (type == ANIM_STOPPED)
        return;
    timer += int(ms);
    while (timer > 30) {
        timer -= 30;
        // Counts the meshes that tried to step past their range. Shorter ranges wait on their last
        // frame until all have run out in the same step, and only then does the set end or
        // restart.
        int atLimit = 0;
        for (int i = 0; i < entryCount; ++i) {
            cAnimEntry& e = entries[i];
            int& frame = e.mesh->currentFrame;
            if (direction == ANIM_FORWARD) {
                if (++frame >= e.endFrame) {
                    frame = e.endFrame - 1;
                    ++atLimit;
                }
            } else if (--frame < e.firstFrame) {
                frame = e.firstFrame;
                ++atLimit;
            }
        }
        if (atLimit < entryCount)
            continue;
        if (type == ANIM_ONCE_FORWARD || type == ANIM_ONCE_BACKWARD) {
            // The meshes stay on the last frame they reached.
            Reset();
            return;
        }
        Start(type);
    }
}

cModel::~cModel() {
    Free();
}

// Expects an empty record, since LoadMeshes overwrites the pointers. If the keyframes fail, the
// meshes remain but have no normals, and CanDraw refuses them.
int cModel::Load(const std::string& file) {
    int result = LoadMeshes(file);
    if (result != cFile3ds::OK)
        return result;
    cKeyframeList keyframes;
    result = LoadKeyframes(file, keyframes);
    if (result != cFile3ds::OK)
        return result;
    BakeModelAnimation(keyframes, *this);
    for (int i = 0; i < meshCount; ++i) {
        ComputeNormals(meshes[i], meshInfos[i]);
        BuildGroups(meshes[i], meshInfos[i]);
    }
    // Must follow the baking, because the frame ranges are checked against each mesh's frameCount.
    LoadAni(file);
    simple = meshCount == 1 && meshes[0].groupCount == 1;
    return cFile3ds::OK;
}

int cModel::LoadMeshes(const std::string& file) {
    cFile3ds reader;
    int result = reader.Open(file);
    // A damaged file has had its line from the reader.
    if (result == cFile3ds::CANNOT_OPEN)
        g_Log.Print("MODEL: Can't open %s\n", file.c_str());
    if (result != cFile3ds::OK)
        return result;
    // Tested before anything is stored, so a file without meshes leaves the record unchanged.
    size_t count = reader.MeshNames().size();
    if (count == 0) {
        g_Log.Print("MODEL: %s has no meshes\n", file.c_str());
        return cFile3ds::NOTHING_TO_READ;
    }
    name = file;
    meshCount = int(count);
    meshes = new cMesh[count];
    meshInfos = new cMeshInfo[count];
    for (size_t i = 0; i < count; ++i) {
        s3dsMesh data;
        reader.GetMesh(i, data);
        cMesh& mesh = meshes[i];
        cMeshInfo& info = meshInfos[i];
        info.name = data.name;
        mesh.vertexCount = int(data.vertices.size() / 3);
        mesh.vertices = new float[data.vertices.size()];
        std::copy(data.vertices.begin(), data.vertices.end(), mesh.vertices);
        if (!data.texVertices.empty()) {
            mesh.texCoords = new float[data.texVertices.size()];
            std::copy(data.texVertices.begin(), data.texVertices.end(), mesh.texCoords);
        }
        // The faces are kept beside the groups because a group holds just face numbers;
        // BuildGroups needs both to make index lists.
        info.faces.assign(data.faces.begin(), data.faces.end());
        std::memcpy(info.localMatrix, data.matrix, sizeof info.localMatrix);
        for (const s3dsMaterialGroup& g : data.groups)
            info.groups.push_back(
                {g.material, std::vector<unsigned>(g.faces.begin(), g.faces.end())});
    }
    return cFile3ds::OK;
}

// Gives each vertex the average normal of the faces around it. The cross products are summed at
// full length, so a larger face pulls the result further towards its own direction.
void cModel::ComputeNormals(cMesh& mesh, const cMeshInfo& info) {
    size_t v = size_t(mesh.vertexCount);
    std::vector<float> sum(3 * v, 0.0f);
    std::vector<int> faceCount(v, 0);
    for (size_t f = 0; f + 2 < info.faces.size(); f += 3) {
        const unsigned* idx = &info.faces[f];
        const float* p0 = mesh.vertices + 3 * idx[0];
        const float* p1 = mesh.vertices + 3 * idx[1];
        const float* p2 = mesh.vertices + 3 * idx[2];
        float a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        float b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        // The cross product a x b: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so the normal
        // points to the side from which the corners run counter-clockwise.
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0]};
        for (int k = 0; k < 3; ++k) {
            unsigned i = idx[k];
            // A face that names a vertex twice counts once for it.
            if ((k > 0 && idx[0] == i) || (k > 1 && idx[1] == i))
                continue;
            for (int c = 0; c < 3; ++c)
                sum[3 * i + c] += n[c];
            ++faceCount[i];
        }
    }
    mesh.normals = new float[3 * v];
    for (size_t i = 0; i < v; ++i) {
        float* out = mesh.normals + 3 * i;
        float s[3] = {sum[3 * i], sum[3 * i + 1], sum[3 * i + 2]};
        if (faceCount[i] > 0)
            for (float& c : s)
                c /= float(faceCount[i]);
        if (s[0] == 0 && s[1] == 0 && s[2] == 0) {
            // No face, or faces that cancel: no direction to take; light it
            // as if it faced the viewer.
            out[0] = 0;
            out[1] = 0;
            out[2] = 1;
        } else {
            Vec3UnitTo(s, out);
        }
    }
}

// Turns each group's face numbers into vertex indices and its material name into a table index.
// Materials must be loaded and still have their names by now.
void cModel::BuildGroups(cMesh& mesh, const cMeshInfo& info) {
    mesh.groupCount = int(info.groups.size());
    mesh.groups = new cMaterialGroup[info.groups.size()];
    const std::vector<cMaterial*>& materials = cResourceManager::Materials;
    for (size_t g = 0; g < info.groups.size(); ++g) {
        const cMeshInfo::Group& src = info.groups[g];
        cMaterialGroup& group = mesh.groups[g];
        group.faceCount = int(src.faces.size());
        group.indices = new unsigned[3 * src.faces.size()];
        // If a group's first face is number 5, its indices 0..2 come from entries 15..17 of the
        // face list.
        for (size_t f = 0; f < src.faces.size(); ++f)
            for (int k = 0; k < 3; ++k)
                group.indices[3 * f + k] = info.faces[3 * src.faces[f] + k];
        group.material = -1;
        for (size_t j = 0; j < materials.size(); ++j) {
            const cMaterial* m = materials[j];
            // The match is exact and the first one in the table wins; without a match the group
            // keeps -1 and is drawn without a material.
            if (m && m->names && m->count > 0 && src.material == m->names[0].name) {
                group.material = int(j);
                if (m->records[0].textureMap != -1 || m->records[0].reflectionMap != -1)
                    mesh.textured = true;
                break;
            }
        }
    }
}

// Reads the sets from the file of the same base name, so door.3ds looks for door.ani. The first
// line holds the number of sets, and each following line holds one set as triples of mesh, first
// frame and exclusive end frame.
void cModel::LoadAni(const std::string& file) {
    size_t dot = file.rfind('.');
    std::string aniName = (dot == std::string::npos ? file : file.substr(0, dot)) + ".ani";
    std::vector<std::string> lines;
    // Most models have no such file; one that is there but says nothing is
    // damaged.
    if (!ReadTextLines(aniName, lines))
        return;
    // An empty file is given an empty text, from which strtol converts nothing, so it takes the
    // error return below.
    const char* countText = lines.empty() ? "" : lines[0].c_str();
    char* countEnd = nullptr;
    int count = static_cast<int>(std::strtol(countText, &countEnd, 10));
    if (countEnd == countText) {
        g_Log.Print("MODEL: %s has no set count - no animation sets\n", aniName.c_str());
        return;
    }
    if (count < 0)
        count = 0;
    // At least one line exists here, so the subtraction cannot wrap; the negative count was
    // removed first because the cast would make it huge.
    if (size_t(count) > lines.size() - 1) {
        g_Log.Print("MODEL: %s names %i sets but has %i\n", aniName.c_str(), count,
                    int(lines.size() - 1));
        count = int(lines.size() - 1);
    }
    animSetCount = count;
    animSets = new cAnimSet[size_t(count)];
    for (int s = 0; s < count; ++s) {
        std::vector<int> numbers;
        const std::string& line = lines[1 + size_t(s)];
        size_t pos = 0;
        // Splits the line at spaces, runs of them included. "0 0 10 1 5 8" becomes mesh 0 with
        // frames 0..9 and mesh 1 with frames 5..7; one or two numbers left over are ignored.
        while (pos < line.size()) {
            while (pos < line.size() && line[pos] == ' ')
                ++pos;
            size_t end = line.find(' ', pos);
            if (end == std::string::npos)
                end = line.size();
            if (end > pos)
                numbers.push_back(std::atoi(line.substr(pos, end - pos).c_str()));
            pos = end;
        }
        std::vector<cAnimEntry> entries;
        for (size_t t = 0; t + 2 < numbers.size(); t += 3) {
            int mesh = numbers[t], first = numbers[t + 1], end = numbers[t + 2];
            // Start and Advance write these limits into currentFrame unchecked, so a range must be
            // non-empty and lie within the baked frames.
            if (mesh < 0 || mesh >= meshCount || first < 0 || first >= end ||
                end > meshes[mesh].frameCount) {
                g_Log.Print("MODEL: %s set %i: mesh %i frames %i..%i out of range, dropped\n",
                            aniName.c_str(), s, mesh, first, end);
                continue;
            }
            // The pointer serves this model; the index lets CloneFrom find the matching mesh of an
            // instance.
            entries.push_back({&meshes[mesh], first, end, mesh});
        }
        cAnimSet& set = animSets[s];
        // A set that lost all its entries still keeps its place, so the numbers of later sets do
        // not shift.
        set.entryCount = int(entries.size());
        set.entries = new cAnimEntry[entries.size()];
        std::copy(entries.begin(), entries.end(), set.entries);
    }
}

bool cModel::CloneFrom(const cModel* resource) {
    if (!resource)
        return false;
    name = resource->name;
    meshCount = resource->meshCount;
    meshes = new cMesh[size_t(meshCount)];
    for (int i = 0; i < meshCount; ++i) {
        const cMesh& src = resource->meshes[i];
        cMesh& mesh = meshes[i];
        // Copies the array pointers, not the arrays, but gives the instance its own currentFrame
        // so that it animates independently.
        mesh = src;
        // The group array must be a separate copy because FreeParts deletes it for instances too;
        // the index lists inside stay the resource's.
        mesh.groups = new cMaterialGroup[size_t(src.groupCount)];
        std::copy(src.groups, src.groups + src.groupCount, mesh.groups);
    }
    animSetCount = resource->animSetCount;
    animSets = new cAnimSet[size_t(animSetCount)];
    for (int s = 0; s < animSetCount; ++s) {
        const cAnimSet& src = resource->animSets[s];
        cAnimSet& set = animSets[s];
        set.type = src.type;
        set.direction = src.direction;
        set.timer = src.timer;
        set.entryCount = src.entryCount;
        set.entries = new cAnimEntry[size_t(src.entryCount)];
        for (int e = 0; e < src.entryCount; ++e) {
            set.entries[e] = src.entries[e];
            // The copied pointer still leads to the resource's mesh, and stepping it would animate
            // the resource instead of this instance.
            set.entries[e].mesh = &meshes[src.entries[e].meshIndex];
        }
    }
    shared = true;
    simple = resource->simple;
    transparent = resource->transparent;
    return true;
}

void cModel::StartAnimSet(int set, int type) {
    if (animSets != nullptr && set >= 0 && set < animSetCount)
        animSets[set].Start(type);
}

// DrawMesh depends on the frame count being at least 1, since it clamps to the last frame; a model
// without meshes cannot be drawn either.
bool cModel::CanDraw() const {
    for (int i = 0; i < meshCount; ++i)
        if (!meshes[i].normals || !meshes[i].matrices || meshes[i].frameCount <= 0)
            return false;
    return meshCount > 0;
}

// Pointers and counts are cleared after the deletes, so repeating a call does no harm. Drawing
// uses no mesh infos, so part 2 can go while the model stays in use.
void cModel::FreeParts(int what) {
    if (what == 1 || what == -1) {
        for (int i = 0; i < meshCount; ++i) {
            cMesh& mesh = meshes[i];
            if (!shared) {
                delete[] mesh.vertices;
                delete[] mesh.texCoords;
                delete[] mesh.normals;
                delete[] mesh.matrices;
                for (int g = 0; g < mesh.groupCount; ++g)
                    delete[] mesh.groups[g].indices;
            }
            delete[] mesh.groups;
        }
        delete[] meshes;
        meshes = nullptr;
        meshCount = 0;
        // The entries point into the mesh array, so the sets go together with it.
        for (int s = 0; s < animSetCount; ++s)
            delete[] animSets[s].entries;
        delete[] animSets;
        animSets = nullptr;
        animSetCount = 0;
        shared = false;
    }
    if (what == 2 || what == -1) {
        delete[] meshInfos;
        meshInfos = nullptr;
    }
}

void cModel::Free() {
    FreeParts(-1);
    name.clear();
}
