#pragma once
// The perspective world pass: boxes (BoxRenderer) and sprites
// (SpriteRenderer) seen through a perspective camera. Each is put in view
// space, dropped when it lies outside the view, clipped at the near plane and
// projected; boxes lose their back faces. Then everything is drawn in
// sorting order, farthest first within one order (the painter's order, by
// the distance of each object's centre from the camera), as SDL geometry:
// solid polygons for box faces, textured ones for sprites.
namespace eng {

class Camera;
class Renderer;

void DrawWorld3D(Renderer& r, const Camera& cam);

/// Counters of the last pass (tests, benchmarks).
struct WorldPassStats {
  int boxes = 0;    // drawn box renderers
  int faces = 0;    // drawn faces
  int sprites = 0;  // drawn sprite renderers
  int culled = 0;   // objects outside the view
};
const WorldPassStats& LastWorldPassStats();

}  // namespace eng
