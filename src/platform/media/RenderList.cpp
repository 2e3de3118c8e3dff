#include "platform/media/RenderList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"

namespace krl {

namespace {

// Faces longer than this (world units) are cut into tiles, at most kMaxTiles along a side.
constexpr float kTileLength = 1.5f;
constexpr int kMaxTiles = 8;
// Depths closer than this count as the same depth, so that coplanar panels sort by their order.
constexpr float kDepthStep = 1e-3f;

// Light from above, a little from the side and the front, for the shading of box faces.
const Vec3 kLight = Vec3{0.35f, 0.85f, -0.4f}.normalized();

Color Shaded(Color c, Vec3 normal) {
  const float f = 0.6f + 0.2f * (1.0f + Vec3::Dot(normal, kLight));
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// The polygon's part with near <= z <= far (Sutherland-Hodgman, one plane after the other).
int ClipDepth(const Vec3* in, int n, float near, float far, Vec3* out) {
  Vec3 tmp[ScreenPolygon::kMaxPoints];
  auto clip = [](const Vec3* src, int count, float limit, float side, Vec3* dst) {
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const Vec3 a = src[i], b = src[(i + 1) % count];
      const float da = (a.z - limit) * side, db = (b.z - limit) * side;
      if (da >= 0) dst[m++] = a;
      if ((da >= 0) != (db >= 0)) {
        const float t = da / (da - db);
        dst[m++] = a + (b - a) * t;
      }
    }
    return m;
  };
  const int m = clip(in, n, near, 1.0f, tmp);
  if (m < 3) return 0;
  const int k = clip(tmp, m, far, -1.0f, out);
  return k < 3 ? 0 : k;
}

struct Face {
  int axis;    // 0 x, 1 y, 2 z
  float sign;  // outward along that axis
  // The four corners as bits of the box's corner index (bit 0 x, bit 1 y, bit 2 z), in a loop.
  int corners[4];
};
constexpr Face kFaces[6] = {
    {0, +1, {1, 3, 7, 5}}, {0, -1, {0, 4, 6, 2}}, {1, +1, {2, 6, 7, 3}},
    {1, -1, {0, 1, 5, 4}}, {2, +1, {4, 5, 7, 6}}, {2, -1, {0, 2, 3, 1}},
};

float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

float TextEmHeight(const TextMesh& t) {
  const float size = t.fontSize > 0 ? static_cast<float>(t.fontSize) : 40.0f;
  return t.characterSize * size / 100.0f;
}

void RenderList::Gather(const World& world) {
  things_.clear();
  cameras_.clear();
  for (const auto& o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    bool posed = false;
    Posed pose;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      const auto* visual = dynamic_cast<const Visual*>(c.get());
      const auto* text = visual ? nullptr : dynamic_cast<const TextMesh*>(c.get());
      if (!visual && !text) {
        if (const auto* cam = dynamic_cast<const Camera*>(c.get()); cam && !cam->targetTexture)
          cameras_.emplace_back(cam->depth, cam);
        continue;
      }
      if (text && text->text().empty()) continue;
      if (!posed) {
        const Transform& t = o->transform();
        pose.position = t.position();
        pose.rotation = t.rotation().normalized();
        pose.scale = t.lossyScale();
        posed = true;
      }
      pose.visual = visual;
      pose.text = text;
      pose.sequence = c->instanceId();
      things_.push_back(pose);
    }
  }
  std::sort(cameras_.begin(), cameras_.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->instanceId() < b.second->instanceId();
  });
}

void RenderList::Build(const World& world) {
  screenWidth_ = std::max(Screen::width(), 1);
  screenHeight_ = std::max(Screen::height(), 1);
  picture_ = Screen::picture();
  Gather(world);
  passes_.resize(cameras_.size());
  for (size_t i = 0; i < cameras_.size(); ++i) {
    passes_[i].camera = cameras_[i].second;
    BuildPass(cameras_[i].second->View(), passes_[i]);
  }
}

void RenderList::BuildPass(const CameraView& view, RenderPass& pass) const {
  pass.view = view;
  pass.polygons.clear();
  pass.texts.clear();
  pass.items.clear();
  const CameraView::Projector proj = view.MakeProjector();
  const float near = std::max(view.nearClipPlane, 1e-4f);
  const float far = std::max(view.farClipPlane, near);

  // One polygon given in the camera's frame: clipped, projected, kept when it reaches the screen.
  auto emit = [&](const Vec3* points, int n, Color color, const Posed& p) {
    Vec3 clipped[ScreenPolygon::kMaxPoints];
    const int m = ClipDepth(points, n, near, far, clipped);
    if (m == 0) return;
    ScreenPolygon poly;
    poly.count = m;
    poly.color = color;
    float depth = 0, x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int i = 0; i < m; ++i) {
      const Vec3 s = proj.ToScreen(clipped[i]);
      poly.points[i] = {s.x, s.y};
      depth += clipped[i].z;
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y),
      y1 = std::max(y1, s.y);
    }
    if (x1 < proj.x || y1 < proj.y || x0 > proj.x + proj.width || y0 > proj.y + proj.height) return;
    if (!(x1 - x0 < 1e7f && y1 - y0 < 1e7f)) return;  // not finite, or absurd
    DrawItem item;
    item.kind = DrawItem::Kind::Polygon;
    item.index = static_cast<uint32_t>(pass.polygons.size());
    item.depth = depth / static_cast<float>(m);
    item.order = p.visual->order;
    item.sequence = p.sequence;
    pass.polygons.push_back(poly);
    pass.items.push_back(item);
  };

  // A face with corners a (origin), b (along u) and d (along v), in the camera's frame, tiled.
  auto face = [&](Vec3 a, Vec3 b, Vec3 d, float lengthU, float lengthV, Color color,
                  const Posed& p) {
    const int nu = std::clamp(static_cast<int>(std::ceil(lengthU / kTileLength)), 1, kMaxTiles);
    const int nv = std::clamp(static_cast<int>(std::ceil(lengthV / kTileLength)), 1, kMaxTiles);
    const Vec3 du = (b - a) / static_cast<float>(nu), dv = (d - a) / static_cast<float>(nv);
    auto at = [&](int i, int j) {
      return a + du * static_cast<float>(i) + dv * static_cast<float>(j);
    };
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        // Shared corners come out of the same expression, so that neighbouring tiles meet exactly.
        const Vec3 q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        emit(q, 4, color, p);
      }
  };

  for (const Posed& p : things_) {
    if (p.text) {
      const Vec3 v = proj.ToView(p.position);
      if (!(v.z >= near && v.z <= far)) continue;
      const float unitsHigh = 2.0f * proj.halfHeight * (view.orthographic ? 1.0f : v.z);
      const float em = TextEmHeight(*p.text) * std::fabs(p.scale.y) * proj.height / unitsHigh;
      if (!(em >= 0.5f && em < 1e5f)) continue;
      const Vec3 s = proj.ToScreen(v);
      if (!(std::fabs(s.x) < 1e7f && std::fabs(s.y) < 1e7f)) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.index = static_cast<uint32_t>(pass.texts.size());
      item.depth = v.z;
      item.order = INT_MAX;  // over every panel at the same depth
      item.sequence = p.sequence;
      pass.texts.push_back({p.text, {s.x, s.y}, em});
      pass.items.push_back(item);
      continue;
    }
    const Visual& vis = *p.visual;
    const Vec3 half = Vec3::Scale(vis.size, Vec3{0.5f, 0.5f, 0.5f});
    auto corner = [&](float x, float y, float z) {
      const Vec3 local = vis.center + Vec3{x, y, z};
      return proj.ToView(p.position + p.rotation * Vec3::Scale(p.scale, local));
    };
    const Vec3 extent = Vec3::Scale(vis.size, p.scale);
    const float lx = std::fabs(extent.x), ly = std::fabs(extent.y), lz = std::fabs(extent.z);
    if (vis.shape == VisualShape::Quad) {
      const Vec3 a = corner(-half.x, -half.y, 0), b = corner(half.x, -half.y, 0),
                 d = corner(-half.x, half.y, 0);
      face(a, b, d, lx, ly, vis.color, p);
      continue;
    }
    Vec3 corners[8];
    for (int k = 0; k < 8; ++k)
      corners[k] =
          corner(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
    const float lengths[3] = {lx, ly, lz};
    for (const Face& f : kFaces) {
      // A face of a flat box has no area: nothing to draw.
      const float lu = lengths[(f.axis + 1) % 3], lv = lengths[(f.axis + 2) % 3];
      if (lu <= 0 || lv <= 0) continue;
      // The outward normal: a negative scale turns the face inside out.
      Vec3 axis{};
      const float s = AxisOf(p.scale, f.axis) < 0 ? -f.sign : f.sign;
      (f.axis == 0 ? axis.x : (f.axis == 1 ? axis.y : axis.z)) = s;
      const Vec3 normal = p.rotation * axis;
      const Vec3 a = corners[f.corners[0]], b = corners[f.corners[1]], d = corners[f.corners[3]];
      // In the camera's frame the eye is at the origin and looks along +z.
      const Vec3 viewNormal = proj.toView * normal;
      const Vec3 centre = (a + corners[f.corners[2]]) * 0.5f;
      const bool facing = view.orthographic ? viewNormal.z < 0 : Vec3::Dot(viewNormal, centre) < 0;
      if (!facing) continue;
      const float lenAB = (f.corners[1] ^ f.corners[0]) == 1   ? lx
                          : (f.corners[1] ^ f.corners[0]) == 2 ? ly
                                                               : lz;
      const float lenAD = (f.corners[3] ^ f.corners[0]) == 1   ? lx
                          : (f.corners[3] ^ f.corners[0]) == 2 ? ly
                                                               : lz;
      face(a, b, d, lenAB, lenAD, Shaded(vis.color, normal), p);
    }
  }

  std::sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
    const auto ka = std::llround(static_cast<double>(a.depth) / kDepthStep);
    const auto kb = std::llround(static_cast<double>(b.depth) / kDepthStep);
    if (ka != kb) return ka > kb;
    if (a.order != b.order) return a.order < b.order;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.index < b.index;
  });
}

}  // namespace krl
