/*
 * Builds textured triangle meshes for simple solids and joins them into larger ones. The shape
 * functions compute points, store them through AddVertex and add faces through AddTriangle, either
 * directly or by way of AddFlatPolygon. Corner order is mostly not worked out by hand: a helper
 * takes a point inside the solid, compares it with the face normal and turns the face outward.
 * Positions and texture coordinates run in parallel and faces refer to both by index, so vertices
 * have to be added before the faces that use them.
 */
#include "datagen/Mesh.h"

#include <algorithm>
#include <cmath>

namespace datagen {

static const float kPi = 3.14159265358979f;

V3 operator+(V3 a, V3 b) {
    return V3{a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return V3{a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float k) {
    return V3{a.x * k, a.y * k, a.z * k};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return V3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(V3 a) {
    return std::sqrt(Dot(a, a));
}
// A zero vector comes back unchanged, which avoids a division by zero.
V3 Normalised(V3 a) {
    float l = Length(a);
    return l > 0 ? a * (1.0f / l) : a;
}

// Scales first, then rotates about x, y and z in that order, in degrees, and moves last. The order
// matters: with rotation.z = 90, the point (1, 0, 0) turns to (0, 1, 0) before the offset is
// added, so the offset itself is never rotated.
V3 Placement::Apply(V3 p) const {
    p = V3{p.x * scale.x, p.y * scale.y, p.z * scale.z};
    float ax = rotation.x * kPi / 180, ay = rotation.y * kPi / 180, az = rotation.z * kPi / 180;
    V3 q{p.x, p.y * std::cos(ax) - p.z * std::sin(ax), p.y * std::sin(ax) + p.z * std::cos(ax)};
    V3 r{q.x * std::cos(ay) + q.z * std::sin(ay), q.y, -q.x * std::sin(ay) + q.z * std::cos(ay)};
    V3 s{r.x * std::cos(az) - r.y * std::sin(az), r.x * std::sin(az) + r.y * std::cos(az), r.z};
    return s + offset;
}

// Returns the existing index for a known name, so faces with the same material share one entry.
// Entries are only appended here, which keeps indices already stored in faces valid.
int Mesh::Material(const std::string& materialName) {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i] == materialName)
            return int(i);
    materials.push_back(materialName);
    return int(materials.size() - 1);
}

// Vertex i owns uvs[2 * i] and uvs[2 * i + 1]. Append relies on this pairing, so positions must
// not grow without uvs.
int Mesh::AddVertex(V3 p, float u, float v) {
    positions.push_back(p);
    uvs.push_back(u);
    uvs.push_back(v);
    return int(positions.size() - 1);
}

void Mesh::AddTriangle(int a, int b, int c, const std::string& material) {
    faces.push_back(Face{a, b, c, Material(material)});
}

// Splits along the diagonal from a to c, so the corners must be given in order around the quad.
void Mesh::AddQuad(int a, int b, int c, int d, const std::string& material) {
    AddTriangle(a, b, c, material);
    AddTriangle(a, c, d, material);
}

// The points may run either way round, since inside decides the final winding: counter-clockwise
// seen from the other side. The polygon gets vertices of its own, shared with no neighbour. It is
// cut into a fan from its first point, which suits convex polygons.
void Mesh::AddFlatPolygon(const std::vector<V3>& points, V3 inside, const std::string& material,
                          const std::function<void(V3, float&, float&)>& uv) {
    if (points.size() < 3)
        return;
    // Sums a normal over the edges instead of crossing two of them, so a few coinciding or
    // collinear points do no harm. The unit square (0,0), (1,0), (1,1), (0,1) gives (0, 0, 2),
    // twice its area along +z.
    V3 n, centre;
    for (size_t i = 0; i < points.size(); ++i) {
        V3 a = points[i], b = points[(i + 1) % points.size()];
        n = n + V3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        centre = centre + a;
    }
    centre = centre * (1.0f / points.size());
    std::vector<V3> pts = points;
    if (Dot(n, centre - inside) < 0)
        std::reverse(pts.begin(), pts.end());
    std::vector<int> idx;
    for (V3 p : pts) {
        float u = 0, v = 0;
        uv(p, u, v);
        idx.push_back(AddVertex(p, u, v));
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i)
        AddTriangle(idx[0], idx[i], idx[i + 1], material);
}

// Indices are shifted by the vertex count before the call, and materials are matched by name
// because the two meshes number them independently. other must not be this mesh, since the loops
// read it while this one grows.
void Mesh::Append(const Mesh& other, const Placement& where) {
    int base = int(positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i)
        AddVertex(where.Apply(other.positions[i]), other.uvs[2 * i], other.uvs[2 * i + 1]);
    // An odd number of negative scales mirrors the shape and would turn its faces inward, so b and
    // c are swapped. Scale (-1, 1, 1) has product -1 and swaps; (-1, -1, 1) is only a half turn
    // and does not.
    bool mirrored = where.scale.x * where.scale.y * where.scale.z < 0;
    for (const Face& f : other.faces) {
        const std::string& m = other.materials[f.material];
        if (mirrored)
            AddTriangle(base + f.a, base + f.c, base + f.b, m);
        else
            AddTriangle(base + f.a, base + f.b, base + f.c, m);
    }
}

// Only positions change and the faces keep their winding, so a mirroring scale belongs in Append.
void Mesh::Transform(const Placement& where) {
    for (V3& p : positions)
        p = where.Apply(p);
}

// Maps lo to 0 and hi to 1 and ignores z, so a face standing along z gets one line of the texture
// stretched over it. The small minimum keeps a box of zero width from dividing by zero. The bounds
// are captured by value, so the function can outlive them.
std::function<void(V3, float&, float&)> PlanarXY(V3 lo, V3 hi) {
    return [lo, hi](V3 p, float& u, float& v) {
        u = (p.x - lo.x) / std::max(1e-6f, hi.x - lo.x);
        v = (p.y - lo.y) / std::max(1e-6f, hi.y - lo.y);
    };
}

// h holds half sizes, and b should not exceed the smallest of them.
Mesh ChamferBox(V3 h, float b, const std::string& material) {
    Mesh m;
    auto uv = PlanarXY(V3{-h.x, -h.y, -h.z}, h);
    // Gives the box corner chosen by the signs as it lies on the face of the given axis: full size
    // along that axis, pulled in by b on the other two. With h = (2, 1, 1) and b = 0.25, P(0, 1,
    // 1, 1) is (2, 0.75, 0.75) and P(1, 1, 1, 1) is (1.75, 1, 0.75). The chamfers join such
    // points.
    auto P = [&](int axis, int sx, int sy, int sz) {
        V3 p{sx * (h.x - b), sy * (h.y - b), sz * (h.z - b)};
        if (axis == 0)
            p.x = sx * h.x;
        if (axis == 1)
            p.y = sy * h.y;
        if (axis == 2)
            p.z = sz * h.z;
        return p;
    };
    V3 o;
    for (int s : {-1, 1}) {
        m.AddFlatPolygon({P(0, s, -1, -1), P(0, s, 1, -1), P(0, s, 1, 1), P(0, s, -1, 1)}, o,
                         material, uv);
        m.AddFlatPolygon({P(1, -1, s, -1), P(1, 1, s, -1), P(1, 1, s, 1), P(1, -1, s, 1)}, o,
                         material, uv);
        m.AddFlatPolygon({P(2, -1, -1, s), P(2, 1, -1, s), P(2, 1, 1, s), P(2, -1, 1, s)}, o,
                         material, uv);
    }
    // Without a chamfer the three points of a corner coincide, so the strips and corner triangles
    // below would have no area.
    if (b <= 0)
        return m;
    // Each pass adds one strip parallel to each axis, twelve in total; the loop after it closes
    // the eight corners with triangles.
    for (int s : {-1, 1})
        for (int t : {-1, 1}) {
            m.AddFlatPolygon({P(0, s, t, 1), P(0, s, t, -1), P(1, s, t, -1), P(1, s, t, 1)}, o,
                             material, uv);
            m.AddFlatPolygon({P(1, 1, s, t), P(1, -1, s, t), P(2, -1, s, t), P(2, 1, s, t)}, o,
                             material, uv);
            m.AddFlatPolygon({P(0, s, 1, t), P(0, s, -1, t), P(2, s, -1, t), P(2, s, 1, t)}, o,
                             material, uv);
        }
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1})
                m.AddFlatPolygon({P(0, sx, sy, sz), P(1, sx, sy, sz), P(2, sx, sy, sz)}, o,
                                 material, uv);
    return m;
}

// A full circle leaves out the end point, which would repeat the first, while an arc keeps both
// ends. Four segments over 0 to 360 give 0, 90, 180 and 270 degrees; over 0 to 90 they give five
// points, 22.5 degrees apart.
std::vector<float> CircleOutline(float r, int segments, float startDeg, float endDeg) {
    std::vector<float> xy;
    bool full = std::fabs(endDeg - startDeg) >= 359.99f;
    int n = full ? segments : segments + 1;
    for (int i = 0; i < n; ++i) {
        float a = (startDeg + (endDeg - startDeg) * i / segments) * kPi / 180;
        xy.push_back(r * std::cos(a));
        xy.push_back(r * std::sin(a));
    }
    return xy;
}

// Keeps the number and order of points, so the result can be paired with the original ring point
// by point. Neighbouring points must differ, because edge lengths are divided by.
std::vector<float> InsetOutline(const std::vector<float>& o, float inset) {
    size_t n = o.size() / 2;
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) {
        size_t p = (i + n - 1) % n, q = (i + 1) % n;
        // Inward normals of the two edges meeting at vertex i (outline CCW).
        float e1x = o[2 * i] - o[2 * p], e1y = o[2 * i + 1] - o[2 * p + 1];
        float e2x = o[2 * q] - o[2 * i], e2y = o[2 * q + 1] - o[2 * i + 1];
        float l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
        float n1x = -e1y / l1, n1y = e1x / l1, n2x = -e2y / l2, n2y = e2x / l2;
        float bx = n1x + n2x, by = n1y + n2y;
        float bl = std::hypot(bx, by);
        // The sum of two unit normals is twice the cosine of half the angle between them. At a
        // square corner bl is 1.414 and cosHalf 0.707, so the vertex moves 1.414 times the inset
        // and both edges shift by exactly the inset. Below 0.2 the move is held at five insets,
        // the value 1 / 0.2 reaches, so sharp spikes do not shoot across the shape.
        float cosHalf = bl / 2;
        float k = cosHalf > 0.2f ? inset / cosHalf : inset * 5;
        out.push_back(o[2 * i] + bx / bl * k);
        out.push_back(o[2 * i + 1] + by / bl * k);
    }
    return out;
}

// Adds a band of quads between two rings (same count), outward by winding.
static void RingBand(Mesh& m, const std::vector<V3>& a, const std::vector<V3>& b, bool closed,
                     bool smooth, V3 inside, const std::string& material,
                     const std::function<void(V3, float&, float&)>& uv) {
    size_t n = a.size();
    size_t quads = closed ? n : n - 1;
    // The smooth form shares vertices between neighbouring quads; the flat form gives each quad
    // its own four.
    if (smooth) {
        std::vector<int> ia, ib;
        for (size_t i = 0; i < n; ++i) {
            float u, v;
            uv(a[i], u, v);
            ia.push_back(m.AddVertex(a[i], u, v));
            uv(b[i], u, v);
            ib.push_back(m.AddVertex(b[i], u, v));
        }
        for (size_t i = 0; i < quads; ++i) {
            size_t j = (i + 1) % n;
            V3 c = (a[i] + a[j] + b[i] + b[j]) * 0.25f;
            V3 nrm = Cross(a[j] - a[i], b[i] - a[i]);
            // Taking the band's own z leaves only the sideways direction to decide what is
            // outward, even on a sloping bevel.
            V3 in = V3{inside.x, inside.y, c.z};
            if (Dot(nrm, c - in) >= 0)
                m.AddQuad(ia[i], ia[j], ib[j], ib[i], material);
            else
                m.AddQuad(ia[i], ib[i], ib[j], ia[j], material);
        }
    } else {
        for (size_t i = 0; i < quads; ++i) {
            size_t j = (i + 1) % n;
            V3 c = (a[i] + a[j] + b[i] + b[j]) * 0.25f;
            m.AddFlatPolygon({a[i], a[j], b[j], b[i]}, V3{inside.x, inside.y, c.z}, material, uv);
        }
    }
}

// The solid is centred on z = 0 with its front at +z. The outline needs at least three points, and
// counter-clockwise order when there is a bevel, since InsetOutline assumes it. Sides are turned
// away from the centroid and the ends are cut as fans; a convex outline suits both.
Mesh ExtrudeOutline(const std::vector<float>& o, float depth, float bevel, bool smooth,
                    const std::string& sideMaterial, const std::string& frontMaterial,
                    bool bothSides) {
    Mesh m;
    size_t n = o.size() / 2;
    V3 lo{o[0], o[1], -depth / 2}, hi{o[0], o[1], depth / 2};
    V3 centroid;
    for (size_t i = 0; i < n; ++i) {
        lo.x = std::min(lo.x, o[2 * i]);
        lo.y = std::min(lo.y, o[2 * i + 1]);
        hi.x = std::max(hi.x, o[2 * i]);
        hi.y = std::max(hi.y, o[2 * i + 1]);
        centroid = centroid + V3{o[2 * i], o[2 * i + 1], 0};
    }
    centroid = centroid * (1.0f / n);
    auto uv = PlanarXY(lo, hi);
    std::vector<float> in = bevel > 0 ? InsetOutline(o, bevel) : o;
    auto ring = [&](const std::vector<float>& xy, float z) {
        std::vector<V3> r;
        for (size_t i = 0; i < n; ++i)
            r.push_back(V3{xy[2 * i], xy[2 * i + 1], z});
        return r;
    };
    // With depth 10 and bevel 2 the straight side ends at z1 = 3 and starts at z0 = -3 with both
    // sides bevelled, or at -5 with a plain back. The bevels must fit into the depth, or the rings
    // cross.
    float zf = depth / 2, zb = -depth / 2;
    float z1 = zf - bevel, z0 = bothSides ? zb + bevel : zb;
    RingBand(m, ring(o, z0), ring(o, z1), true, smooth, centroid, sideMaterial, uv);
    if (bevel > 0) {
        RingBand(m, ring(o, z1), ring(in, zf), true, smooth, centroid, sideMaterial, uv);
        if (bothSides)
            RingBand(m, ring(in, zb), ring(o, z0), true, smooth, centroid, sideMaterial, uv);
    }
    m.AddFlatPolygon(ring(in, zf), V3{centroid.x, centroid.y, 0}, frontMaterial, uv);
    // The back must use the same ring the sides end on: the inset one when bevelled, otherwise the
    // full outline.
    m.AddFlatPolygon(ring(bothSides ? in : o, zb), V3{centroid.x, centroid.y, 0}, sideMaterial, uv);
    return m;
}

// Drops triangles with practically no area, such as those at the first pole of Ellipsoid or the
// tip of a Tube with a zero radius, where two corners coincide.
static void OutwardTriangle(Mesh& m, int a, int b, int c, V3 inside, const std::string& mat) {
    V3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    V3 n = Cross(pb - pa, pc - pa);
    if (Length(n) < 1e-9f)
        return;
    V3 centre = (pa + pb + pc) * (1.0f / 3);
    if (Dot(n, centre - inside) >= 0)
        m.AddTriangle(a, b, c, mat);
    else
        m.AddTriangle(a, c, b, mat);
}

// The last column repeats the positions of the first but has u = 1 instead of 0. Sharing them
// would make the texture run backwards across the final slice.
Mesh Ellipsoid(V3 rad, int slices, int stacks, const std::string& material) {
    Mesh m;
    std::vector<std::vector<int>> grid(stacks + 1);
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * i / stacks; // 0 at +y
        for (int j = 0; j <= slices; ++j) {
            float th = 2 * kPi * j / slices;
            V3 p{rad.x * std::sin(phi) * std::cos(th), rad.y * std::cos(phi),
                 rad.z * std::sin(phi) * std::sin(th)};
            grid[i].push_back(m.AddVertex(p, float(j) / slices, 1.0f - float(i) / stacks));
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            int a = grid[i][j], b = grid[i][j + 1], c = grid[i + 1][j + 1], d = grid[i + 1][j];
            OutwardTriangle(m, a, b, c, V3(), material);
            OutwardTriangle(m, a, c, d, V3(), material);
        }
    return m;
}

Mesh Sphere(float r, int slices, int stacks, const std::string& material) {
    return Ellipsoid(V3{r, r, r}, slices, stacks, material);
}

Mesh Torus(float R, float r, int segments, int sides, const std::string& material) {
    Mesh m;
    std::vector<std::vector<int>> grid(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        for (int j = 0; j <= sides; ++j) {
            float b = 2 * kPi * j / sides;
            float rr = R + r * std::cos(b);
            V3 p{rr * std::cos(a), rr * std::sin(a), r * std::sin(b)};
            grid[i].push_back(m.AddVertex(p, float(i) / segments, float(j) / sides));
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            int a = grid[i][j], b = grid[i + 1][j], c = grid[i + 1][j + 1], d = grid[i][j + 1];
            // The reference point lies on the centre line of the tube, midway along the segment.
            // Measured from the origin, faces around the hole would be turned the wrong way.
            float ang = 2 * kPi * (i + 0.5f) / segments;
            V3 inside{R * std::cos(ang), R * std::sin(ang), 0};
            OutwardTriangle(m, a, b, c, inside, material);
            OutwardTriangle(m, a, c, d, inside, material);
        }
    return m;
}

// Runs along z with radius r0 at z0 and r1 at z1, so different radii give a cone. The side has a
// doubled seam column for the texture.
Mesh Tube(float r0, float r1, float z0, float z1, int segments, bool caps,
          const std::string& material) {
    Mesh m;
    std::vector<int> ra, rb;
    for (int j = 0; j <= segments; ++j) {
        float th = 2 * kPi * j / segments;
        ra.push_back(
            m.AddVertex(V3{r0 * std::cos(th), r0 * std::sin(th), z0}, float(j) / segments, 0));
        rb.push_back(
            m.AddVertex(V3{r1 * std::cos(th), r1 * std::sin(th), z1}, float(j) / segments, 1));
    }
    for (int j = 0; j < segments; ++j) {
        V3 inside{0, 0, (z0 + z1) / 2};
        OutwardTriangle(m, ra[j], ra[j + 1], rb[j + 1], inside, material);
        OutwardTriangle(m, ra[j], rb[j + 1], rb[j], inside, material);
    }
    // Caps get their own vertices and a flat mapping of 0.1 per unit, so a radius of 5 just fills
    // 0 to 1. The loop stops before the seam column because the polygon closes itself, and an end
    // of zero radius needs no cap.
    if (caps) {
        auto uv = [](V3 p, float& u, float& v) {
            u = 0.5f + p.x * 0.1f;
            v = 0.5f + p.y * 0.1f;
        };
        std::vector<V3> c0, c1;
        for (int j = 0; j < segments; ++j) {
            float th = 2 * kPi * j / segments;
            c0.push_back(V3{r0 * std::cos(th), r0 * std::sin(th), z0});
            c1.push_back(V3{r1 * std::cos(th), r1 * std::sin(th), z1});
        }
        float mid = (z0 + z1) / 2;
        if (r0 > 0)
            m.AddFlatPolygon(c0, V3{0, 0, mid}, material, uv);
        if (r1 > 0)
            m.AddFlatPolygon(c1, V3{0, 0, mid}, material, uv);
    }
    return m;
}

// Lies along x. len is the distance between the centres of the two round ends, so the whole length
// is len + 2 * r. rings must be at least 1.
Mesh Capsule(float len, float r, int segments, int rings, const std::string& material) {
    Mesh m;
    struct Ring {
        float x, rad;
    };
    std::vector<Ring> rs;
    for (int i = 0; i <= rings; ++i) {
        float t = -kPi / 2 + kPi / 2 * i / rings;
        rs.push_back(Ring{-len / 2 + r * std::sin(t), r * std::cos(t)});
    }
    // Both halves contain a ring of full radius, and the band between those two is the straight
    // part. With len 4, r 1 and rings 2 the rings stand at x = -3, -2.71, -2, 2, 2.71 and 3.
    for (int i = 0; i <= rings; ++i) {
        float t = kPi / 2 * i / rings;
        rs.push_back(Ring{len / 2 + r * std::sin(t), r * std::cos(t)});
    }
    float total = len + 2 * r;
    std::vector<std::vector<int>> grid;
    for (const Ring& ring : rs) {
        std::vector<int> row;
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * kPi * j / segments;
            V3 p{ring.x, ring.rad * std::cos(th), ring.rad * std::sin(th)};
            row.push_back(m.AddVertex(p, (ring.x + total / 2) / total, 1.0f - float(j) / segments));
        }
        grid.push_back(row);
    }
    for (size_t i = 0; i + 1 < grid.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            V3 inside{(rs[i].x + rs[i + 1].x) / 2, 0, 0};
            // Clamping to the straight part measures the round ends from their own centres. In the
            // example above the first band has its middle at -2.85, which becomes -2.
            inside.x = std::max(-len / 2, std::min(len / 2, inside.x));
            OutwardTriangle(m, grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], inside, material);
            OutwardTriangle(m, grid[i][j], grid[i + 1][j + 1], grid[i][j + 1], inside, material);
        }
    return m;
}

} // namespace datagen
