// Every model of the game's resource list (data/models/*.3ds with their
// .ani animation sets): ball, bat, bricks and their locks, overlays, prizes,
// weapons, field objects, robots and bosses. Sizes are game units: the
// field is 62 wide, a plain brick 6 x 3, the bat's body 7.8 x 2.6.
#include "datagen/Generator.h"
#include "datagen/Model3ds.h"

#include <cmath>
#include <cstdio>

namespace datagen {

// Builds the models in code from primitive meshes (boxes, tubes, spheres, extruded outlines), adds
// keyframe tracks to those that move, and writes the files. GenerateModels runs the group
// functions in turn; they append parts to named meshes, put these into a Model3ds, key the nodes
// they fetch by mesh name and pass the result to Save. Mesh order matters, because animation sets
// are triples of mesh index, first frame and end frame. Results chain through &&, so nothing more
// is saved after the first failure. Matching sizes, such as a lock and its brick, are kept in step
// by hand.
static const float kPi = 3.14159265358979f;

// A full turn about axis over frames first..end, in quarter turns (linear).
static void Spin(NodeDef& n, V3 axis, int first, int end, float turns = 1.0f) {
    // Key angles are increments on the key before, so the first is 0 and the four that follow add
    // up to turns * 360 degrees. A negative turns reverses the direction.
    n.rotation.push_back(RotKey{first, 0.0f, axis});
    // Multiplying before dividing puts the last key exactly on end: 0..24 gives keys at 6, 12, 18
    // and 24. With whole turns the last pose equals the first, so a looping set closes without a
    // jump.
    for (int q = 1; q <= 4; ++q)
        n.rotation.push_back(RotKey{first + (end - first) * q / 4, turns * kPi / 2, axis});
}

static Placement At(float x, float y, float z) {
    Placement p;
    p.offset = V3{x, y, z};
    return p;
}

// Angles are in degrees. Callers count on the turn about y being applied before the one about z:
// with (0, 90, a) a part built along +z first swings onto +x and then round to angle a.
static Placement AtRot(float x, float y, float z, float rx, float ry, float rz) {
    Placement p = At(x, y, z);
    p.rotation = V3{rx, ry, rz};
    return p;
}

static Placement AtScaled(float x, float y, float z, float sx, float sy, float sz) {
    Placement p = At(x, y, z);
    p.scale = V3{sx, sy, sz};
    return p;
}

// Writes the model first and the animation sets only if that worked. A model without sets gets no
// .ani file and still counts as success. The path is plain concatenation, so dir must end in a
// slash.
static bool Save(const std::string& dir, const std::string& name, const Model3ds& m,
                 const std::vector<AniSet>& sets = {}) {
    if (!m.Save(dir + name + ".3ds"))
        return false;
    return sets.empty() || SaveAni(dir + name + ".ani", sets);
}

static Model3ds Single(Mesh mesh) {
    Model3ds m;
    m.meshes.push_back(std::move(mesh));
    return m;
}

static Mesh Named(Mesh m, const std::string& name) {
    m.name = name;
    return m;
}

// --- bricks --------------------------------------------------------------

static const float kDepth = 2.4f;

// Equilateral triangle as flat x, y pairs with its centroid at the origin. For side 6 the height
// is 5.196, so the base lies at y = -1.732 and the apex at 3.464.
static std::vector<float> TriangleOutline(float side) {
    float h = side * 0.8660254f;
    return {-side / 2, -h / 3, side / 2, -h / 3, 0, 2 * h / 3};
}

// The arc from 0 to 180 degrees spans y = 0..r; lowering the odd entries (the y values) by r / 2
// centres the height. With r = 3 the shape fills the same 6 x 3 area as a plain brick.
static std::vector<float> HalfDiscOutline(float r) {
    std::vector<float> o = CircleOutline(r, 24, 0, 180);
    for (size_t i = 1; i < o.size(); i += 2)
        o[i] -= r / 2;
    return o;
}

// Right angle at (-k, -k) with both legs 2k long; k = 1.5 covers the same 3 x 3 area as "rect".
static std::vector<float> WedgeOutline(float k) {
    return {-k, -k, k, -k, -k, k};
}

// ChamferBox takes half extents, so V3{3, 1.5, kDepth / 2} is a 6 x 3 x 2.4 brick, while
// ExtrudeOutline is given the whole kDepth. The outlines used here are used again in Locks; change
// both together or the cages no longer fit.
static bool Bricks(const std::string& dir) {
    bool ok = true;
    const std::string mat = "box010";
    ok = ok &&
         Save(dir, "box", Single(Named(ChamferBox(V3{3, 1.5f, kDepth / 2}, 0.35f, mat), "box")));
    ok = ok && Save(dir, "rect",
                    Single(Named(ChamferBox(V3{1.5f, 1.5f, kDepth / 2}, 0.3f, mat), "rect")));
    ok = ok &&
         Save(dir, "cylinder",
              Single(Named(ExtrudeOutline(CircleOutline(1.5f, 32), kDepth, 0.3f, true, mat, mat),
                           "cyl")));
    ok = ok && Save(dir, "pyramid",
                    Single(Named(ExtrudeOutline(TriangleOutline(6), kDepth, 0.3f, false, mat, mat),
                                 "pyr")));
    ok = ok && Save(dir, "half_cylinder",
                    Single(Named(ExtrudeOutline(HalfDiscOutline(3), kDepth, 0.3f, true, mat, mat),
                                 "hcyl")));
    ok = ok && Save(dir, "right",
                    Single(Named(ExtrudeOutline(WedgeOutline(1.5f), kDepth, 0.25f, false, mat, mat),
                                 "wedge")));

    // A frame with a window in which the brick's overlay (bomb, ball,
    // question mark, key) turns.
    Mesh frame("frame");
    // The bars reach y = 1.08 + 0.42 = 1.5, the brick's edge, and end inwards at 0.66. The side
    // posts are 0.7 half high, so they overlap the bars by 0.04 and leave no gap at the joints.
    frame.Append(ChamferBox(V3{3, 0.42f, kDepth / 2}, 0.2f, mat), At(0, 1.08f, 0));
    frame.Append(ChamferBox(V3{3, 0.42f, kDepth / 2}, 0.2f, mat), At(0, -1.08f, 0));
    frame.Append(ChamferBox(V3{0.5f, 0.7f, kDepth / 2}, 0.2f, mat), At(-2.5f, 0, 0));
    frame.Append(ChamferBox(V3{0.5f, 0.7f, kDepth / 2}, 0.2f, mat), At(2.5f, 0, 0));
    // Thin back plate behind the window, flush with the brick's back: its centre at z = -1.0 and
    // half depth 0.2 give -1.2..-0.8, which leaves the room in front free for the overlay.
    frame.Append(ChamferBox(V3{2.0f, 0.7f, 0.2f}, 0.05f, mat), At(0, 0, -kDepth / 2 + 0.2f));
    ok = ok && Save(dir, "frame", Single(frame));

    // The brick that breaks only from above wears a glowing crest on top.
    Model3ds dbl;
    dbl.meshes.push_back(Named(ChamferBox(V3{3, 1.5f, kDepth / 2}, 0.35f, mat), "box"));
    Mesh mark("mark");
    // The strip spans y = 1.41..1.69, so it is sunk a little into the brick's top at 1.5 instead
    // of merely touching it.
    mark.Append(ChamferBox(V3{2.6f, 0.14f, 0.5f}, 0.05f, "dmark"), At(0, 1.55f, 0.3f));
    for (int i = -1; i <= 1; i += 2)
        mark.Append(ExtrudeOutline({-0.45f, 0.35f, 0.45f, 0.35f, 0, -0.35f}, 0.2f, 0.0f, false,
                                   "dmark", "dmark"),
                    At(i * 1.6f, 0.6f, kDepth / 2 + 0.05f));
    dbl.meshes.push_back(mark);
    ok = ok && Save(dir, "double", dbl);

    // The explosive brick turns; studs make the turning visible.
    Mesh ex("explos");
    ex.Append(ChamferBox(V3{3, 1.5f, kDepth / 2}, 0.45f, "box300"), Placement());
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            ex.Append(Tube(0.28f, 0.12f, 0, 0.4f, 12, true, "box300"),
                      At(i * 2.2f, j * 0.9f, kDepth / 2));
    ok = ok && Save(dir, "explos", Single(ex));

    Mesh rotor("rotor");
    rotor.Append(ChamferBox(V3{4.2f, 0.45f, 0.6f}, 0.2f, "rotorb"), Placement());
    rotor.Append(ExtrudeOutline(CircleOutline(0.9f, 24), 1.6f, 0.2f, true, "rotorb", "rotorb"),
                 Placement());
    ok = ok && Save(dir, "rotor", Single(rotor));
    return ok;
}

// A bar between two points, as a thin box.
static void Bar(Mesh& m, V3 a, V3 b, float r, const std::string& mat) {
    V3 d = b - a;
    // The box is built along x and then turned onto d: the pitch about y lifts it to the slope of
    // d.z, and the heading about z follows d.x and d.y. A bar straight back, d = (0, 0, -2.9),
    // gets heading 0 and pitch +90.
    float len = Length(d);
    Placement p;
    p.offset = (a + b) * 0.5f;
    p.rotation.z = std::atan2(d.y, d.x) * 180 / kPi;
    // The lower limit on len prevents a division by zero when a and b coincide; the result is then
    // a small cube of half size r.
    p.rotation.y = -std::asin(d.z / std::max(1e-6f, len)) * 180 / kPi;
    // Half the length plus r carries the bar past both end points, so bars that meet at a corner
    // overlap.
    m.Append(ChamferBox(V3{len / 2 + r, r, r}, r * 0.4f, mat), p);
}

// The shackle is a whole ring centred at y = 0.25, exactly the top of the body. Its lower half is
// hidden inside the body, and only the upper half shows as the bow.
static void Padlock(Mesh& m, float z) {
    m.Append(ChamferBox(V3{0.55f, 0.45f, 0.22f}, 0.12f, "gold"), At(0, -0.2f, z));
    Mesh shackle = Torus(0.36f, 0.09f, 16, 8, "chrome");
    m.Append(shackle, At(0, 0.25f, z));
}

static bool Locks(const std::string& dir) {
    bool ok = true;
    float z = kDepth / 2 + 0.25f;
    // Builds a cage round an outline of flat x, y pairs: one bar along each edge in front of the
    // brick, one from each corner back to -z, and a padlock in the middle. grow scales the outline
    // about the origin to keep the bars outside the brick: 3 * 1.06 = 3.18 for the box. z is 1.45,
    // which is 0.25 in front of the face.
    auto cage = [&](const std::vector<float>& outline, const std::string& name, float grow) {
        Mesh m(name);
        size_t n = outline.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last corner back to the first and closes the loop.
            size_t j = (i + 1) % n;
            V3 a{outline[2 * i] * grow, outline[2 * i + 1] * grow, z},
                b{outline[2 * j] * grow, outline[2 * j + 1] * grow, z};
            Bar(m, a, b, 0.11f, "chrome");
            V3 back{a.x, a.y, -z};
            Bar(m, a, back, 0.09f, "chrome");
        }
        Padlock(m, z + 0.1f);
        return m;
    };
    std::vector<float> box = {-3, -1.5f, 3, -1.5f, 3, 1.5f, -3, 1.5f};
    Mesh bl = cage(box, "lock", 1.06f);
    // Two diagonal braces, for the box only; their ends at (3.1, 1.55) run into the edge bars
    // around (3.18, 1.59).
    Bar(bl, V3{-3.1f, -1.55f, z}, V3{3.1f, 1.55f, z}, 0.09f, "chrome");
    Bar(bl, V3{-3.1f, 1.55f, z}, V3{3.1f, -1.55f, z}, 0.09f, "chrome");
    ok = ok && Save(dir, "box_lock", Single(bl));
    ok = ok && Save(dir, "cylinder_lock", Single(cage(CircleOutline(1.5f, 16), "lock", 1.1f)));
    ok = ok && Save(dir, "pyramid_lock", Single(cage(TriangleOutline(6), "lock", 1.08f)));
    ok = ok && Save(dir, "half_cylinder_lock", Single(cage(HalfDiscOutline(3), "lock", 1.07f)));
    return ok;
}

// --- overlays and small objects ------------------------------------------

static bool Overlays(const std::string& dir) {
    bool ok = true;
    // Key: ring, shaft and bit, golden, facing the player.
    Mesh key("key");
    key.Append(Torus(0.42f, 0.13f, 20, 8, "gold"), At(-0.9f, 0, 0));
    key.Append(ChamferBox(V3{0.85f, 0.11f, 0.11f}, 0.04f, "gold"), At(0.35f, 0, 0));
    key.Append(ChamferBox(V3{0.1f, 0.22f, 0.1f}, 0.03f, "gold"), At(0.95f, -0.25f, 0));
    key.Append(ChamferBox(V3{0.1f, 0.16f, 0.1f}, 0.03f, "gold"), At(0.6f, -0.2f, 0));
    ok = ok && Save(dir, "key", Single(key));

    // Question mark from beads along its stroke.
    Mesh q("quest");
    Mesh bead = Sphere(0.2f, 10, 6, "question");
    // Fifteen beads with t from 0 to 1. Beads 0..9 (t up to 0.643) form the hook and beads 10..14
    // the straight stem below it.
    for (int i = 0; i <= 14; ++i) {
        float t = float(i) / 14;
        float x, y;
        if (t < 0.7f) {
            // The angle runs from 198 degrees, at the left, over the top and down the right side
            // to about -50 degrees at bead 9. The circle has radius 0.42 and its centre at y =
            // 0.35.
            float a = kPi * (1.1f - 1.5f * t / 0.7f);
            x = 0.42f * std::cos(a);
            y = 0.35f + 0.42f * std::sin(a);
        } else {
            float s = (t - 0.7f) / 0.3f;
            x = 0.0f;
            y = 0.0f - s * 0.25f;
        }
        q.Append(bead, At(x, y, 0));
    }
    q.Append(Sphere(0.22f, 10, 6, "question"), At(0, -0.62f, 0));
    ok = ok && Save(dir, "question", Single(q));

    // Ball: one sphere whose scale track holds the three size changes.
    Model3ds ball;
    ball.meshes.push_back(Named(Sphere(0.85f, 24, 16, "ball000"), "ball"));
    ball.frames = 30;
    NodeDef& bn = ball.Node("ball");
    bn.tension = 1.0f;
    // Three ranges share one track: 1 to 0.6, 1.6 to 1, and 1.6 to 0.6. The jumps lie between
    // frames 9 and 10 and between 19 and 20, on the borders of the sets, so keep the keys and the
    // set ranges aligned. Tension 1 flattens the curve at the keys, so these jumps cause no
    // overshoot inside a range.
    bn.scale = {{0, {1, 1, 1}},  {9, {0.6f, 0.6f, 0.6f}},  {10, {1.6f, 1.6f, 1.6f}},
                {19, {1, 1, 1}}, {20, {1.6f, 1.6f, 1.6f}}, {29, {0.6f, 0.6f, 0.6f}}};
    ok = ok && Save(dir, "ball", ball, {{{0, 0, 10}}, {{0, 10, 20}}, {{0, 20, 30}}});

    // Shield bubble: normal size (set 0), growing back from big (set 1), big (set 2).
    Model3ds shield;
    shield.meshes.push_back(Named(Sphere(1.7f, 24, 16, "shield"), "shield"));
    shield.frames = 30;
    NodeDef& sn = shield.Node("shield");
    sn.tension = 1.0f;
    // Equal keys at both ends of a range hold the size still: 1 in frames 0..9 and 1.6 in frames
    // 20..29.
    sn.scale = {{0, {1, 1, 1}},  {9, {1, 1, 1}},           {10, {1.6f, 1.6f, 1.6f}},
                {19, {1, 1, 1}}, {20, {1.6f, 1.6f, 1.6f}}, {29, {1.6f, 1.6f, 1.6f}}};
    ok = ok && Save(dir, "shield", shield, {{{0, 0, 10}}, {{0, 10, 20}}, {{0, 20, 30}}});

    // Crazy halo: a tilted ring of spikes that turns round the ball.
    Model3ds crazy;
    Mesh halo("halo");
    halo.Append(Torus(1.15f, 0.07f, 32, 6, "crazy"), AtRot(0, 0, 0, 20, 0, 0));
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f;
        Placement p;
        p.rotation = V3{20, 0, 0};
        // The spike is built along +z. Placement out turns it outward at angle a, from radius 1.15
        // to a tip at 1.6, and p then tilts it by the ring's 20 degrees. This takes two steps,
        // through s2, because the tilt has to come after the radial turn.
        Mesh spike = Tube(0.14f, 0.0f, 0, 0.45f, 8, true, "crazy");
        Placement out =
            AtRot(1.15f * std::cos(a * kPi / 180), 1.15f * std::sin(a * kPi / 180), 0, 0, 90, a);
        Mesh s2;
        s2.Append(spike, out);
        halo.Append(s2, p);
    }
    crazy.meshes.push_back(halo);
    crazy.frames = 24;
    Spin(crazy.Node("halo"), V3{0, 0, 1}, 0, 24);
    ok = ok && Save(dir, "crazy", crazy, {{{0, 0, 24}}});

    // Bomb: round body and a fuse spark that flickers.
    Model3ds bomb;
    Mesh body("bomb");
    body.Append(Sphere(0.75f, 20, 12, "bombskin"), Placement());
    body.Append(Tube(0.25f, 0.22f, 0, 0.35f, 12, true, "gunmetal"), AtRot(0, 0.62f, 0, -90, 0, 0));
    Mesh spark("spark");
    spark.Append(Sphere(0.2f, 10, 6, "fuse"), At(0.12f, 1.12f, 0));
    spark.Append(Tube(0.05f, 0.05f, 0, 0.3f, 6, false, "fuse"), AtRot(0.05f, 0.9f, 0, -90, 0, 0));
    bomb.meshes = {body, spark};
    bomb.frames = 16;
    NodeDef& spn = bomb.Node("spark");
    // Scaling works about the pivot, here the centre of the spark's ball, so the spark pulses in
    // place and not towards the bomb's centre. The position key holds the same point to put the
    // mesh back where it was built; change both together with the ball's offset.
    spn.pivot = V3{0.12f, 1.12f, 0};
    spn.position = {{0, {0.12f, 1.12f, 0}}};
    spn.scale = {{0, {1, 1, 1}},
                 {4, {1.8f, 1.8f, 1.8f}},
                 {8, {0.8f, 0.8f, 0.8f}},
                 {12, {1.5f, 1.5f, 1.5f}},
                 {16, {1, 1, 1}}};
    spn.tension = 1.0f;
    ok = ok && Save(dir, "bomb", bomb, {{{1, 0, 16}}});

    // Prize capsule: the body takes the prize's material, golden bands.
    Model3ds cap;
    Mesh capsule = Named(Capsule(2.2f, 0.8f, 24, 6, "pslow"), "caps");
    Mesh bands("bands");
    // Turning a ring by 90 degrees about y lays its axis along x, round the capsule. Radius 0.82
    // against the body's 0.8 makes the band stand out. Both meshes get the same Spin, so the bands
    // stay with the body.
    bands.Append(Torus(0.82f, 0.09f, 24, 6, "gold"), AtRot(-1.1f, 0, 0, 0, 90, 0));
    bands.Append(Torus(0.82f, 0.09f, 24, 6, "gold"), AtRot(1.1f, 0, 0, 0, 90, 0));
    cap.meshes = {capsule, bands};
    cap.frames = 32;
    Spin(cap.Node("caps"), V3{1, 0, 0}, 0, 32);
    Spin(cap.Node("bands"), V3{1, 0, 0}, 0, 32);
    ok = ok && Save(dir, "clasprize", cap, {{{0, 0, 32, 1, 0, 32}}});

    // S300 missile, nose up (+y): body, cone, fins and a hot nozzle.
    Mesh mis("s300");
    // Tubes run along z, and -90 about x maps +z to +y. The z ranges therefore become heights that
    // meet end to end: nozzle -1.15..-0.9, body -0.9..0.7, cone 0.7..1.25.
    mis.Append(Tube(0.22f, 0.22f, -0.9f, 0.7f, 14, false, "s300"), AtRot(0, 0, 0, -90, 0, 0));
    mis.Append(Tube(0.22f, 0.0f, 0.7f, 1.25f, 14, false, "s300"), AtRot(0, 0, 0, -90, 0, 0));
    for (int i = 0; i < 4; ++i)
        mis.Append(
            ExtrudeOutline({0, -0.9f, 0.45f, -1.1f, 0.0f, -0.3f}, 0.06f, 0, false, "s300", "s300"),
            AtRot(0, 0, 0, 0, i * 90.0f, 0));
    mis.Append(Tube(0.16f, 0.2f, -1.15f, -0.9f, 12, true, "fred"), AtRot(0, 0, 0, -90, 0, 0));
    ok = ok && Save(dir, "s300", Single(mis));

    // Muzzle flash of the bat's guns: crossed star cards at both barrels.
    Mesh fl("flash");
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 2; ++k) {
            std::vector<V3> quad;
            // x = 3 matches the barrels in Racket, whose tips are at y = 2.0; the card covers y =
            // 1.65..3.05 and so overlaps the muzzle. Move it together with the guns.
            float x = s * 3.0f, y = 2.35f, h = 0.7f;
            if (k == 0)
                quad = {{x - h, y - h, 0}, {x + h, y - h, 0}, {x + h, y + h, 0}, {x - h, y + h, 0}};
            else
                quad = {{x, y - h, -h}, {x, y - h, h}, {x, y + h, h}, {x, y + h, -h}};
            fl.AddFlatPolygon(quad, V3{x, y, k == 0 ? -1.0f : 0}, "flash",
                              [&](V3 p, float& u, float& v) {
                                  // Maps the card's square to 0..1 in both directions. The upright
                                  // card across x has no width in x, so its u comes from z
                                  // instead.
                                  u = (k == 0 ? p.x - x : p.z) / (2 * h) + 0.5f;
                                  v = (p.y - y) / (2 * h) + 0.5f;
                              });
        }
    ok = ok && Save(dir, "racket_f", Single(fl));
    return ok;
}

// --- the bat ---------------------------------------------------------------

static bool Racket(const std::string& dir) {
    Model3ds m;
    Mesh body = Named(ChamferBox(V3{2.4f, 1.05f, 1.0f}, 0.35f, "racket0"), "body");
    body.Append(ChamferBox(V3{2.2f, 0.12f, 0.25f}, 0.05f, "chrome"), At(0, 0.4f, 1.0f));
    body.Append(ChamferBox(V3{2.2f, 0.12f, 0.25f}, 0.05f, "chrome"), At(0, -0.4f, 1.0f));
    Mesh capl = Named(Ellipsoid(V3{1.05f, 1.3f, 1.15f}, 20, 12, "racket1"), "capl");
    // Transform moves the vertices themselves, so the node's position track starts at zero and
    // holds only the shift from this place. The outer edge is at 2.85 + 1.05 = 3.9, half of the
    // bat's 7.8.
    capl.Transform(At(-2.85f, 0, 0));
    Mesh capr = Named(Ellipsoid(V3{1.05f, 1.3f, 1.15f}, 20, 12, "racket1"), "capr");
    capr.Transform(At(2.85f, 0, 0));
    Mesh guns("guns");
    for (int s = -1; s <= 1; s += 2) {
        guns.Append(Tube(0.22f, 0.22f, 0.6f, 2.0f, 12, true, "gunmetal"),
                    AtRot(s * 3.0f, 0, 0, -90, 0, 0));
        guns.Append(Tube(0.3f, 0.3f, 1.7f, 2.0f, 12, true, "chrome"),
                    AtRot(s * 3.0f, 0, 0, -90, 0, 0));
        guns.Append(ChamferBox(V3{0.4f, 0.3f, 0.4f}, 0.1f, "gunmetal"), At(s * 3.0f, 0.9f, 0));
    }
    m.meshes = {body, capl, capr, guns};
    m.frames = 20;
    // Set 0 (frames 0..9): the bat grows to 1.5 times its width.
    NodeDef& b = m.Node("body");
    // Only the body is stretched; the end caps slide outward and keep their shape. The edge goes
    // from 3.9 to 3.9 + 1.95 = 5.85, which is 1.5 times, while the body grows from 2.4 to 4.27 and
    // still reaches into the caps, whose inner edge is then at 3.75. Change the factor and both
    // shifts together.
    b.scale = {{0, {1, 1, 1}}, {9, {1.78f, 1, 1}}};
    NodeDef& l = m.Node("capl");
    l.position = {{0, {0, 0, 0}}, {9, {-1.95f, 0, 0}}};
    NodeDef& r = m.Node("capr");
    r.position = {{0, {0, 0, 0}}, {9, {1.95f, 0, 0}}};
    // Set 1 (frames 10..19): the guns rise out of the bat.
    NodeDef& g = m.Node("guns");
    // The repeated key at frame 10 keeps the guns folded through set 0. At y scale 0.05 the barrel
    // tips sit at 2.0 * 0.05 = 0.1, well inside the body, whose edge is at 1.05.
    g.tension = 1.0f;
    // Folded flat inside the bat's ends until then.
    g.scale = {{0, {1, 0.05f, 1}}, {10, {1, 0.05f, 1}}, {19, {1, 1, 1}}};
    // Set 0 drives meshes 0, 1 and 2 (body and both caps) together, set 1 only mesh 3 (guns).
    // Reordering m.meshes means renumbering these triples.
    return Save(dir, "racket", m, {{{0, 0, 10, 1, 0, 10, 2, 0, 10}}, {{3, 10, 20}}});
}

// --- field objects -----------------------------------------------------------

static bool FieldObjects(const std::string& dir) {
    bool ok = true;
    Model3ds grav;
    Mesh core = Named(Sphere(1.1f, 20, 12, "magnet"), "core");
    Mesh ring("ring");
    ring.Append(Torus(1.9f, 0.22f, 32, 8, "chrome"), AtRot(0, 0, 0, 70, 0, 0));
    // The same tilted ring turned a further 90 degrees about z, so that the two rings cross.
    ring.Append(Torus(1.9f, 0.22f, 32, 8, "chrome"), AtRot(0, 0, 0, 70, 0, 90));
    grav.meshes = {core, ring};
    grav.frames = 40;
    Spin(grav.Node("core"), V3{0, 0, 1}, 0, 40);
    Spin(grav.Node("ring"), V3{0, 1, 0}, 0, 40, -1.0f);
    ok = ok && Save(dir, "magnetto", grav, {{{0, 0, 40, 1, 0, 40}}});

    Model3ds gef;
    Mesh wave("wave");
    // Flat disc of 40 corners at height z. The texture is laid over the square round the circle:
    // the centre gets 0.5, 0.5 and the rim touches 0 and 1.
    auto disc = [](Mesh& m, float r, float z, const std::string& mat) {
        std::vector<float> o = CircleOutline(r, 40);
        std::vector<V3> pts;
        for (size_t i = 0; i < o.size(); i += 2)
            pts.push_back(V3{o[i], o[i + 1], z});
        m.AddFlatPolygon(pts, V3{0, 0, z - 1}, mat, [r](V3 p, float& u, float& v) {
            u = p.x / (2 * r) + 0.5f;
            v = p.y / (2 * r) + 0.5f;
        });
    };
    disc(wave, 5.0f, 0.3f, "magef");
    gef.meshes = {wave};
    gef.frames = 40;
    Spin(gef.Node("wave"), V3{0, 0, 1}, 0, 40, -1.0f);
    ok = ok && Save(dir, "magnetto_ef", gef, {{{0, 0, 40}}});

    Model3ds portal;
    Mesh pr("ring");
    pr.Append(Torus(2.6f, 0.38f, 40, 10, "portal"), Placement());
    for (int i = 0; i < 6; ++i) {
        float a = i * 60.0f * kPi / 180;
        pr.Append(Sphere(0.3f, 10, 6, "roboeye"),
                  At(2.6f * std::cos(a), 2.6f * std::sin(a), 0.35f));
    }
    portal.meshes = {pr};
    portal.frames = 48;
    Spin(portal.Node("ring"), V3{0, 0, 1}, 0, 48);
    ok = ok && Save(dir, "portal", portal, {{{0, 0, 48}}});

    Model3ds pef;
    Mesh sw("swirl");
    // Radius 2.4 lies between the portal ring's inner edge, 2.6 - 0.38 = 2.22, and its middle, so
    // the ring covers the disc's rim when both share one centre. The swirl turns against the ring
    // and twice as fast, 24 frames to 48.
    disc(sw, 2.4f, 0.1f, "portalef");
    pef.meshes = {sw};
    pef.frames = 24;
    Spin(pef.Node("swirl"), V3{0, 0, 1}, 0, 24, -1.0f);
    ok = ok && Save(dir, "portal_ef", pef, {{{0, 0, 24}}});
    return ok;
}

// --- robots ------------------------------------------------------------------

// Set 0 (frames 0..23) turns the rotor; set 1 (frames 24..35) works the tools.
static bool Robot(const std::string& dir, const std::string& name, const std::string& skin,
                  int style) {
    // The three styles fill the same three meshes, so the scaling, the rotor's spin and the set
    // indices below serve them all. Only the tools' track differs by style.
    Model3ds m;
    Mesh body("body");
    Mesh rotor("rotor");
    Mesh tools("tools");
    if (style == 0) { // gunship saucer
        body.Append(Ellipsoid(V3{1.7f, 0.6f, 1.3f}, 24, 12, skin), Placement());
        body.Append(Sphere(0.75f, 16, 10, "chrome"), At(0, 0.45f, 0));
        body.Append(Sphere(0.32f, 12, 8, "roboeye"), At(0, 0.1f, 1.15f));
        // The ring is laid into the x-z plane, so its axis is y, the axis Spin uses for the rotor.
        // The four balls follow the same circle.
        rotor.Append(Torus(1.75f, 0.12f, 32, 6, "chrome"), AtRot(0, 0, 0, 90, 0, 0));
        for (int i = 0; i < 4; ++i)
            rotor.Append(Sphere(0.18f, 8, 6, "roboeye"),
                         At(1.75f * std::cos(i * kPi / 2), 0, 1.75f * std::sin(i * kPi / 2)));
        for (int s = -1; s <= 1; s += 2)
            tools.Append(Tube(0.17f, 0.17f, 0, 1.2f, 10, true, "gunmetal"),
                         AtRot(s * 0.9f, -0.3f, 0.2f, 90, 0, 0));
    } else if (style == 1) { // repair drone with two arms
        body.Append(ChamferBox(V3{1.0f, 0.8f, 0.8f}, 0.3f, skin), Placement());
        body.Append(Sphere(0.28f, 12, 8, "roboeye"), At(-0.4f, 0.2f, 0.8f));
        body.Append(Sphere(0.28f, 12, 8, "roboeye"), At(0.4f, 0.2f, 0.8f));
        body.Append(Tube(0.1f, 0.1f, 0, 0.5f, 8, false, "chrome"), AtRot(0, 0.8f, 0, -90, 0, 0));
        // Three blades through the hub at 60 degree steps show as six arms. Their underside at y =
        // 1.3 rests on the mast's top, 0.8 + 0.5.
        for (int i = 0; i < 3; ++i)
            rotor.Append(ChamferBox(V3{0.9f, 0.05f, 0.16f}, 0.03f, "chrome"),
                         AtRot(0, 1.35f, 0, 0, i * 60.0f, 0));
        for (int s = -1; s <= 1; s += 2) {
            tools.Append(ChamferBox(V3{0.5f, 0.14f, 0.14f}, 0.05f, "gunmetal"),
                         At(s * 1.4f, -0.3f, 0));
            tools.Append(Sphere(0.2f, 8, 6, "gold"), At(s * 1.9f, -0.3f, 0));
        }
    } else { // carrier with a claw
        body.Append(Ellipsoid(V3{1.3f, 0.9f, 1.0f}, 20, 12, skin), Placement());
        body.Append(ChamferBox(V3{0.7f, 0.2f, 0.1f}, 0.05f, "roboeye"), At(0, 0.15f, 0.95f));
        for (int s = -1; s <= 1; s += 2)
            body.Append(Tube(0.35f, 0.25f, 0, 0.5f, 12, true, "gunmetal"),
                        AtRot(s * 1.35f, 0, 0, 0, s * 90.0f, 0));
        rotor.Append(ChamferBox(V3{1.6f, 0.05f, 0.2f}, 0.03f, "chrome"), At(0, 1.15f, 0));
        rotor.Append(ChamferBox(V3{0.2f, 0.05f, 1.6f}, 0.03f, "chrome"), At(0, 1.15f, 0));
        rotor.Append(Tube(0.12f, 0.12f, 0.85f, 1.15f, 8, false, "chrome"),
                     AtRot(0, 0, 0, -90, 0, 0));
        // The fingers lean by 15 degrees to either side, so their lower ends stand wider apart
        // than the upper ones.
        for (int s = -1; s <= 1; s += 2)
            tools.Append(ChamferBox(V3{0.12f, 0.6f, 0.15f}, 0.05f, "gold"),
                         AtRot(s * 0.45f, -1.3f, 0, 0, 0, s * 15.0f));
    }
    // About the size of a brick, which the carrier lifts.
    for (Mesh* part : {&body, &rotor, &tools})
        part->Transform(AtScaled(0, 0, 0, 1.35f, 1.35f, 1.35f));
    // The meshes are copied here, so the scaling has to come first. Scaling about the origin keeps
    // the parts aligned; the drone, for instance, becomes 2 * 2.1 * 1.35 = 5.67 wide. Offsets in
    // the tracks below are not scaled by it.
    m.meshes = {body, rotor, tools};
    m.frames = 36;
    Spin(m.Node("rotor"), V3{0, 1, 0}, 0, 24, 2.0f);
    NodeDef& t = m.Node("tools");
    // The tools' keys at 0 and 24 hold the same rest pose, so nothing but the rotor moves in set
    // 0. By frame 35 they are back at rest: the gunship's guns kick up 0.35, the drone's arms
    // swing by 0.5 radians and back by -0.5 (increments again), and the claw widens 1.8 times.
    t.tension = 1.0f;
    if (style == 0)
        t.position = {{0, {0, 0, 0}}, {24, {0, 0, 0}}, {27, {0, 0.35f, 0}}, {35, {0, 0, 0}}};
    else if (style == 1)
        t.rotation = {
            {0, 0, {0, 0, 1}}, {24, 0, {0, 0, 1}}, {30, 0.5f, {1, 0, 0}}, {35, -0.5f, {1, 0, 0}}};
    else
        t.scale = {{0, {1, 1, 1}}, {24, {1, 1, 1}}, {30, {1.8f, 1, 1}}, {35, {1, 1, 1}}};
    return Save(dir, name, m, {{{1, 0, 24}}, {{2, 24, 36}}});
}

// --- bosses ------------------------------------------------------------------

// The bosses face down (-y) toward the bat; set 0 (frames 0..11) is the
// recoil of their guns when they attack.
static bool Boss(const std::string& dir, int id) {
    // The id picks the variant by remainders: width and gun count from id % 3, hull from id % 4,
    // eyes from id % 2. Boss 7 gets w = 5.9, the trapezoid hull, three guns and two eyes. The mix
    // repeats only after 12 ids.
    Model3ds m;
    std::string skin = "boss" + std::to_string(id);
    Mesh hull("hull");
    Mesh guns("guns");
    Mesh eyes("eyes");
    float w = 5.2f + (id % 3) * 0.7f;
    switch (id % 4) {
    case 0:
        hull.Append(Ellipsoid(V3{w, 2.0f, 1.8f}, 28, 14, skin), Placement());
        hull.Append(Ellipsoid(V3{w * 0.45f, 1.1f, 1.5f}, 20, 10, "chrome"), At(0, 1.4f, 0.4f));
        break;
    case 1:
        hull.Append(ChamferBox(V3{w * 0.7f, 1.8f, 1.6f}, 0.7f, skin), Placement());
        for (int s = -1; s <= 1; s += 2)
            hull.Append(ExtrudeOutline({0, -1.2f, 2.8f, 0.6f, 2.4f, 1.4f, 0, 1.2f}, 0.6f, 0.15f,
                                       false, skin, skin),
                        AtScaled(s * w * 0.65f, 0, 0, float(s), 1, 1));
        break;
    case 2:
        hull.Append(
            ExtrudeOutline(CircleOutline(w * 0.75f, 6, 30, 390), 2.6f, 0.5f, false, skin, skin),
            Placement());
        hull.Append(Sphere(1.3f, 18, 10, "chrome"), At(0, 0, 1.2f));
        break;
    default:
        hull.Append(ExtrudeOutline({-w * 0.5f, -2.2f, w * 0.5f, -2.2f, w, 1.6f, -w, 1.6f}, 2.4f,
                                   0.5f, false, skin, skin),
                    Placement());
        for (int s = -1; s <= 1; s += 2)
            hull.Append(Torus(0.9f, 0.25f, 20, 8, "chrome"),
                        AtRot(s * w * 0.75f, 1.4f, 0, 90, 0, 0));
        break;
    }
    // Engines on the back (+y) with hot nozzles, antennae on the flanks.
    for (int s = -1; s <= 1; s += 2) {
        // The tube runs from y = 1.5 back to 2.9, where the glowing ball closes it.
        hull.Append(Tube(0.55f, 0.7f, 0, 1.4f, 14, true, "gunmetal"),
                    AtRot(s * w * 0.45f, 1.5f, -0.6f, -90, 0, 0));
        hull.Append(Sphere(0.5f, 12, 8, "fred"), At(s * w * 0.45f, 2.9f, -0.6f));
        // Both angles carry the sign s: the first points the antenna outward on its own side, the
        // second then raises either tip towards +y.
        hull.Append(Tube(0.12f, 0.0f, 0, 1.8f, 8, true, "chrome"),
                    AtRot(s * (w + 0.2f), 0.4f, 0, 0, s * 90.0f, s * 25.0f));
        hull.Append(Sphere(0.22f, 8, 6, "roboeye"), At(s * (w + 1.6f), 1.2f, 0));
    }
    int gunCount = 2 + id % 3;
    for (int i = 0; i < gunCount; ++i) {
        // Spreads the guns evenly from -w / 2 to w / 2; boss 1 (w = 5.9, three guns) gets -2.95, 0
        // and 2.95. The test for one gun keeps the divisor from becoming zero if the count formula
        // is changed.
        float x = gunCount == 1 ? 0 : -w * 0.5f + w * float(i) / (gunCount - 1);
        guns.Append(Tube(0.3f, 0.25f, 0, 1.6f, 12, true, "gunmetal"),
                    AtRot(x, -1.2f, 0.3f, 90, 0, 0));
        guns.Append(Tube(0.38f, 0.38f, 1.2f, 1.5f, 12, true, "chrome"),
                    AtRot(x, -1.2f, 0.3f, 90, 0, 0));
    }
    int eyeCount = 1 + id % 2;
    for (int i = 0; i < eyeCount; ++i) {
        float x = eyeCount == 1 ? 0 : (i == 0 ? -0.9f : 0.9f);
        eyes.Append(Sphere(0.45f, 14, 8, "roboeye"), At(x, -0.2f, 1.7f));
    }
    m.meshes = {hull, guns, eyes};
    m.frames = 12;
    NodeDef& g = m.Node("guns");
    g.tension = 1.0f;
    // The guns point to -y, so the recoil is a quick push of 0.7 towards +y in three frames and a
    // slow return over eight. The eyes swell on the same frames.
    g.position = {{0, {0, 0, 0}}, {3, {0, 0.7f, 0}}, {11, {0, 0, 0}}};
    NodeDef& e = m.Node("eyes");
    e.tension = 1.0f;
    e.scale = {{0, {1, 1, 1}}, {3, {1.5f, 1.5f, 1.5f}}, {11, {1, 1, 1}}};
    return Save(dir, "boss0" + std::to_string(id), m, {{{1, 0, 12, 2, 0, 12}}});
}

static bool GenerateModels(const std::string& gameDir) {
    std::string dir = gameDir + "/data/models/";
    bool ok = Bricks(dir) && Locks(dir) && Overlays(dir) && Racket(dir) && FieldObjects(dir);
    ok = ok && Robot(dir, "rob_001c", "robot1", 0) && Robot(dir, "rob_002b", "robot2", 1) &&
         Robot(dir, "rob_003a", "robot3", 2);
    // The list has no 5, and an id added here produces its own file. The "boss0" prefix suits
    // one-digit ids only; 10 would become "boss010".
    for (int id : {0, 1, 2, 3, 4, 6, 7, 8})
        ok = ok && Boss(dir, id);
    return ok;
}

// GenerateModels is static, so this entry under "models" is how it is offered to code outside this
// source file.
DATAGEN_REGISTER("models", GenerateModels);

} // namespace datagen
