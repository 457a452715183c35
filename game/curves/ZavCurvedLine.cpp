/*
 * Redraws the line when the spline's revision differs from the one last drawn, or when nothing has
 * been drawn yet.
 */
#include "game/curves/ZavCurvedLine.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/curves/ZavSpline.h"
#include "game/curves/ZavSplineScript.h"

namespace game {

void ZavCurvedLine::Start() {
    if (!spline) spline = GetComponent<ZavSplineScript>();
}

void ZavCurvedLine::LateUpdate() {
    ZavSplineScript* s = spline.Get();
    if (s && (!drawn_ || s->revision() != drawnRevision_)) DrawMesh();
}

void ZavCurvedLine::DrawMesh() {
    ZavSplineScript* s = spline.Get();
    if (!s) return;
    // Recorded before the renderer is looked up, so a missing renderer is tried again only after
    // the next spline change. A new width alone does not bring a redraw either.
    drawn_ = true;
    drawnRevision_ = s->revision();
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->SetPositions(ZavSpline::GetSmoothArray3D(s->points, 16, s->handleLength, s->loop));
    line->startWidth = lineWidth;
    line->endWidth = useCustomEndWidth ? endWidth : lineWidth;
}

}  // namespace game
