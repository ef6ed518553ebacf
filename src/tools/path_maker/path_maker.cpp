/*
 * Runs an in-scene track editor as a per-frame state machine. Start-up builds the lines, markers
 * and camera under one root and leaves a first way point in reserve. Each frame handles the view
 * keys, then either advances a queued walk, takes up the reserved way point, or applies input to
 * the selected one, in that order. Changes to the track go through the selected way point and sub
 * path, after which the lines are loaded from the track again. Both frame methods return at once
 * until start-up has set `running`.
 */
#include "tools/path_maker/path_maker.h"

#include "battle/ai/track/car_path.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/immediate_gui.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(PathMaker)

namespace {

using engine::Input;
using engine::Key;

constexpr float kLineWidth = 0.07f;
constexpr float kSpeedBarWidth = 0.25f;
constexpr float kSpeedBarLift = 1.5f;
constexpr float kSpaceLift = 1.5f;
constexpr float kHeightStep = 0.1f;
constexpr float kWidthPerSecond = 2;
constexpr float kWalkPerSecond = 70;
constexpr float kMarkerTurnRate = 20;
constexpr float kGroundProbe = 100;
constexpr float kZoomNearest = 5;
constexpr float kZoomFarthest = 255;
constexpr float kZoomFastest = 300;
constexpr float kZoomPerDistance = 20;
constexpr float kMaxSpeedRatio = 1.15f;
const std::array<Color, 3> kDefaultLineColors{{{0.9f, 0, 0, 0.9f}, {0.5f, 1, 0.1f, 0.9f}, {0.4f, 0.4f, 1, 0.9f}}};
constexpr Color kCursorPointColor{0.5f, 0.5f, 0.5f, 1};
constexpr char kTitle[] = "How to use PathMaker [Esc : Toggle description]";

const char* const kHelpLines[] = {
    "Shift(left) : Add new node",
    "Shift(right) : Add new sub path",
    "Backspace : Delete current node",
    "WASD : Move current node",
    "Q : Select next node",
    "E : Select prev nNode",
    "Z : Select prev sub path",
    "C : Select next sub path",
    "Directional Arrow : Adjust current node's width",
    "R : Reset current node's width (Width to zero)",
    "Mouse Wheel : Move Camera Zoom",
    "Tab : Toggle Section Speed",
    "I : Reverse Path",
};

} // namespace

void PathMaker::OnCreate()
{
    engine::Scenes::loaded.Add(this, &PathMaker::OnSceneLoaded);
}

void PathMaker::OnDestroy()
{
    engine::Scenes::loaded.RemoveAll(this);
}

void PathMaker::OnSceneLoaded(const std::string& scene, engine::LoadMode)
{
    // The flag is only ever lowered here, so the event has to arrive before OnFirstFrame, which
    // reads it once and removes the component if it is down.
    if (scene != *editingScene)
        editMode = false;
}

void PathMaker::OnFirstFrame()
{
    if (!editMode) {
        DestroyComponent();
        return;
    }
    _StartUp();
}

Ref<SceneObject> PathMaker::_Make(const std::string& suffix, const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> object = SceneObject::Create(objectNamePrefix + suffix, parent);
    return object;
}

Ref<engine::LineRenderer> PathMaker::_Line(const std::string& suffix, Color start, Color end, float startWidth,
                                           float endWidth)
{
    // Each line starts out under `pathMakerRoot`, so the root has to be made before the first
    // call.
    const Ref<engine::LineRenderer> line = _Make(suffix, pathMakerRoot)->AddComponent<engine::LineRenderer>();
    line->SetColors(start, end);
    line->SetWidth(startWidth, endWidth);
    line->castsShadow = false;
    return line;
}

void PathMaker::_StartUp()
{
    running = true;
    GetObject().tag = "Path";
    carPath = GetObject().GetOrAddComponent<CarPath>();
    // The code below indexes the colors 0 to 2, so a track with fewer than three gets the whole
    // default set.
    if (carPath->lineColors.size() < kDefaultLineColors.size())
        carPath->lineColors.assign(kDefaultLineColors.begin(), kDefaultLineColors.end());
    howToUse.clear();
    for (const char* line : kHelpLines)
        howToUse += std::string{line} + "\n";

    pathMakerRoot = _Make("Root", {});
    for (int i = 0; i < 6; ++i) {
        Color color = carPath->lineColors[size_t(i % 3)];
        if (i >= 3)
            color.a /= 5;
        const std::string suffix =
            Format("LineRenderer {0}{1}", EnumName(static_cast<WayPointPivot>(i % 3)), i >= 3 ? " Last" : "");
        lines.push_back(_Line(suffix, color, color, kLineWidth, kLineWidth));
    }
    const auto colorOf = [&](WayPointPivot pivot) { return carPath->lineColors[size_t(pivot)]; };
    cursor = CreateArrowMark("Cursor", colorOf(WayPointPivot::Center), 1, true);
    cursorLeft = CreateArrowMark("CursorLeft", colorOf(WayPointPivot::Left), 0.5f, false);
    cursorRight = CreateArrowMark("CursorRight", colorOf(WayPointPivot::Right), 0.5f, false);
    for (int i = 1; i <= kCursorPoints; ++i)
        cursorPoints.push_back(CreateArrowMark(Format("CursorPoint{0}", i), kCursorPointColor, 0.75f, false));

    // As a child of the cursor, the camera follows its moves and turns, so dragging the view only
    // has to rotate the cursor.
    const Ref<SceneObject> eye = _Make("Camera", cursor);
    eye->SetLocalPosition({0, 3, -6});
    eye->SetLocalRotation(engine::FromEuler({15, 0, 0}));
    cam = eye->AddComponent<engine::Camera>();
    cam->nearClip = 0.01f;
    cam->farClip = 1000;
    cam->fieldOfView = 45;

    speedBarRoot = _Make("SpeedBarRoot", pathMakerRoot);
    movingWalk.clear();
    // Nothing is selected yet. The first OnFrame finds the selection empty and takes this reserve,
    // the same way it does after adding or stepping.
    reserveSelectedWaypoint = carPath->GetFirstWaypoint(false);
    selectedWaypoint = nullptr;
    _Redraw(0);
}

Ref<SceneObject> PathMaker::CreateArrowMark(const std::string& suffix, Color color, float size, bool isCursor)
{
    const Ref<engine::LineRenderer> spike = _Line(suffix, color, Color::White(), size, 0);
    // The points are in local space, so moving or turning the object carries the spike along. It
    // is `size` wide at the top and narrows to nothing at the origin, which puts the tip on the
    // marked spot.
    spike->useWorldSpace = false;
    spike->SetPositions({{0, size, 0}, {0, 0, 0}});
    (void)isCursor; // Only the cursor keeps its own heading; the others turn to it each frame.
    return Ref<SceneObject>{spike->GetObject()};
}

void PathMaker::_Redraw(int pathIndex)
{
    carPath->LoadPath(&lines, pathIndex, false);
}

void PathMaker::OnFrame()
{
    if (!running)
        return;
    // The result is not used, so the view can be turned during a walk and together with the
    // editing keys.
    _ViewKeys();
    // No editing key is read while the cursor is still on its way to another way point.
    if (UpdateMovingWalk())
        return;
    // The reserve is taken up only after the walk has run out; without one, the track is asked for
    // its first way point. The frame ends here either way, so the editing code below can rely on a
    // selection.
    if (!selectedWaypoint) {
        InitSpeed();
        _Redraw(0);
        const Ref<ZantoCarWaypoint> next =
            reserveSelectedWaypoint ? Ref<ZantoCarWaypoint>{reserveSelectedWaypoint} : carPath->GetFirstWaypoint(true);
        reserveSelectedWaypoint = nullptr;
        SelectWaypoint(next);
        return;
    }
    _Zoom();
    // One kind of input acts per frame: width keys come first, then action keys, then cursor
    // movement.
    if (!_Widen() && !_ActionKeys())
        _MoveCursor();
    // An action key may just have cleared the selection, which the marker placement dereferences.
    if (selectedWaypoint)
        _PlaceCursorPoints();
}

bool PathMaker::_ViewKeys()
{
    if (Input::WasPressed(Key::Escape)) {
        showHowToUse = !showHowToUse;
    } else if (Input::WasPressed(Key::Tab)) {
        showSpeedBar = !showSpeedBar;
        UpdateSpeedBar(selectedSubPath);
    } else if (Input::WasPressed(Key::MouseRight)) {
        // The press only records where the drag starts; otherwise the first held frame would
        // measure from the end of the previous drag and the view would jump.
        oldPos = Input::PointerPosition();
    } else if (Input::IsHeld(Key::MouseRight)) {
        // One pointer unit turns the view by one degree: moving right by 10 makes delta.x -10, and
        // so a turn of +10 about the up axis.
        const Vec2 delta = oldPos - Input::PointerPosition();
        oldPos = Input::PointerPosition();
        // The pointer counts down the screen: moving it right turns the view right, moving it up tilts it up.
        cursor->SetRotation(glm::angleAxis(glm::radians(-delta.x), engine::kUp) * cursor->Rotation());
        // This follows the turn about the up axis, so Right() is already the new one and the tilt
        // stays vertical as seen in the view.
        cursor->SetRotation(glm::angleAxis(glm::radians(-delta.y), cursor->Right()) * cursor->Rotation());
    } else {
        return false;
    }
    return true;
}

void PathMaker::_Zoom()
{
    const float wheel = Input::Wheel();
    if (wheel == 0)
        return;
    SceneObject& eye = cam->GetObject();
    const float distance = glm::distance(eye.Position(), cursor->Position());
    // Zooming slows down near the cursor: at distance 10 the speed is 200 units a second, and from
    // 15 onwards the cap of 300 holds.
    const float speed = std::min(kZoomFastest, kZoomPerDistance * distance);
    const Vec3 candidate = eye.Position() + eye.Forward() * engine::Time::Delta() * speed * (wheel > 0 ? 1.0f : -1.0f);
    const float after = glm::distance(candidate, cursor->Position());
    // A step that would end outside the range is dropped whole, not clamped, so the camera stays
    // where it is.
    if (after >= kZoomNearest && after <= kZoomFarthest)
        eye.SetPosition(candidate);
}

bool PathMaker::_Widen()
{
    float w = 0;
    if (Input::IsHeld(Key::Left))
        w = kWidthPerSecond * engine::Time::Delta();
    else if (Input::IsHeld(Key::Right))
        w = -kWidthPerSecond * engine::Time::Delta();
    if (w == 0)
        return false;
    selectedWaypoint->AddWidth(w, false, selectedSubPath);
    const WayPoint& main = selectedWaypoint->wayPointPath.front();
    cursorLeft->SetPosition(main.left);
    cursorRight->SetPosition(main.right);
    _Redraw(0);
    return true;
}

// Gathers the points to pass and the way point to select on arrival. Both are worked out from the
// present selection, so callers clear it only afterwards.
void PathMaker::_QueueWalk(bool prev)
{
    InitSpeed();
    movingWalk.clear();
    carPath->GetMovingWalk(selectedWaypoint, movingWalk, prev, selectedSubPath);
    reserveSelectedWaypoint = carPath->GetNextWayPoint(selectedWaypoint, prev);
}

bool PathMaker::_ActionKeys()
{
    ZantoCarWaypoint& selected = *selectedWaypoint;
    const int subPaths = static_cast<int>(selected.wayPointPath.size());
    // The keys form one chain, so a single action runs per frame and the earlier test wins.
    if (Input::WasPressed(Key::Up) || Input::WasPressed(Key::Down)) {
        selected.AddHeight(Input::WasPressed(Key::Up) ? kHeightStep : -kHeightStep, selectedSubPath);
        selected.UpdateLeftRight(selectedSubPath);
        _Redraw(0);
    } else if (Input::WasPressed(Key::I)) {
        std::vector<Ref<ZantoCarWaypoint>>& points = carPath->waypoints;
        const size_t n = points.size();
        // Mirrored pairs trade places and the middle one of an odd count stays: with five points,
        // 0 swaps with 4 and 1 with 3. Swapping the names back keeps each name at its old position
        // in the list.
        for (size_t i = 0; i < n / 2; ++i) {
            std::swap(points[i], points[n - 1 - i]);
            std::swap(points[i]->GetObject().name, points[n - 1 - i]->GetObject().name);
        }
        _Redraw(0);
    } else if (Input::WasPressed(Key::R)) {
        selected.width = 0;
        selected.UpdateLeftRight(selectedSubPath);
        // The cursor markers copy the side points, so they are refreshed after those have been
        // recomputed for the new width.
        UpdateCursor();
        _Redraw(0);
    } else if (Input::WasPressed(Key::LeftShift)) {
        InitSpeed();
        // A zero move still casts down, so a cursor lifted with Space lands, with its way point,
        // before the new one is added. It writes to the selected way point and so has to run
        // before the selection is cleared.
        CursorMoveOnGround({});
        reserveSelectedWaypoint = carPath->AddWaypoint(selectedWaypoint);
        selectedWaypoint = nullptr;
        _Redraw(0);
    } else if (Input::WasPressed(Key::RightShift)) {
        InitSpeed();
        CursorMoveOnGround({});
        carPath->AddJunction(selectedWaypoint);
        _Redraw(0);
    } else if (Input::WasPressed(Key::Backspace) || Input::WasPressed(Key::Delete)) {
        // The walk starts from the way point being deleted, so it is gathered before the object is
        // destroyed.
        _QueueWalk(true);
        selected.GetObject().Destroy();
        _Redraw(0);
    } else if (Input::WasPressed(Key::Space)) {
        InitSpeed();
        // Only the cursor rises; the way point stays until a later ground move brings it to the
        // cursor's place.
        cursor->SetPosition(cursor->Position() + Vec3{0, kSpaceLift, 0});
    } else if (Input::WasPressed(Key::E) || Input::WasPressed(Key::Q)) {
        _QueueWalk(Input::WasPressed(Key::Q));
        selectedWaypoint = nullptr;
    } else if (Input::WasPressed(Key::Z) || Input::WasPressed(Key::C)) {
        InitSpeed();
        const int step = Input::WasPressed(Key::Z) ? -1 : 1;
        // The ends do not wrap: with three sub paths, stepping from index 2 gives 3 and changes
        // nothing.
        if (subPaths >= 2 && selectedSubPath + step >= 0 && selectedSubPath + step < subPaths) {
            selectedSubPath += step;
            UpdateCursor();
            _Redraw(selectedSubPath);
        }
    } else {
        return false;
    }
    return true;
}

void PathMaker::UpdateKey(Key key, float& val, float& valInv, float limit, float timeToMax)
{
    if (Input::IsHeld(key)) {
        // Reaching 30 in 0.5 s means gaining 60 per second, so a frame of 0.1 s adds 6.
        val = std::min(val + engine::Time::Delta() * limit / timeToMax, limit);
    } else {
        // On the first frame after release, the speed built up is taken from the opposite
        // direction, down to zero at the lowest. After that `val` is 0 and this changes nothing.
        valInv = std::max(0.0f, valInv - val);
        val = 0;
    }
}

void PathMaker::_MoveCursor()
{
    UpdateKey(Key::W, speed_Up, speed_Down, maxSpeedPerSec, timeToMaxSpeed);
    UpdateKey(Key::S, speed_Down, speed_Up, maxSpeedPerSec, timeToMaxSpeed);
    UpdateKey(Key::A, speed_Left, speed_Right, maxSpeedPerSec, timeToMaxSpeed);
    UpdateKey(Key::D, speed_Right, speed_Left, maxSpeedPerSec, timeToMaxSpeed);
    // Leaving before the ground cast keeps a resting cursor where it is; otherwise one lifted with
    // Space would drop back on the next frame.
    if (speed_Up <= 0 && speed_Down <= 0 && speed_Left <= 0 && speed_Right <= 0)
        return;
    const Vec3 move = (cursor->Forward() * (speed_Up - speed_Down) + cursor->Right() * (speed_Right - speed_Left)) *
                      engine::Time::Delta();
    // Off the floor only the cursor has moved, so the way point's side points and lines still
    // hold.
    if (!CursorMoveOnGround(move))
        return;
    selectedWaypoint->UpdateLeftRight(selectedSubPath);
    const WayPoint& sub = selectedWaypoint->wayPointPath.at(size_t(selectedSubPath));
    cursorLeft->SetPosition(sub.left);
    cursorRight->SetPosition(sub.right);
    _Redraw(selectedSubPath);
    UpdateSpeedBar(selectedSubPath);
}

bool PathMaker::CursorMoveOnGround(Vec3 move)
{
    // The ray starts one unit above the target, so ground that rises by less than that in one step
    // is still found from above.
    const Vec3 target = cursor->Position() + move;
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        {target + Vec3{0, 1, 0}, {0, -1, 0}}, kGroundProbe, engine::LayerMask::Of(engine::Layer{"Floor"}));
    if (!hit) {
        cursor->SetPosition(target);
        return false;
    }
    // Only the height comes from the hit, so any climb or dip in the move from a tilted view is
    // discarded.
    const Vec3 ground{target.x, hit->point.y, target.z};
    selectedWaypoint->GetObject().SetPosition(ground);
    selectedWaypoint->wayPointPath.at(size_t(selectedSubPath)).center = ground;
    cursor->SetPosition(ground);
    return true;
}

bool PathMaker::UpdateMovingWalk()
{
    if (movingWalk.empty())
        return false;
    // The frame's travel may span several points. In 0.1 s the budget is 7: a point 3 away is used
    // up, and the remaining 4 go towards the next.
    float budget = kWalkPerSecond * engine::Time::Delta();
    Vec3 position = cursor->Position();
    while (!movingWalk.empty()) {
        const Vec3 d = movingWalk.front() - position;
        const float length = glm::length(d);
        // The budget never drops below zero, so a point at zero distance counts as reached and the
        // division by `length` is not run for it.
        if (budget < length) {
            position += d / length * budget;
            cursor->SetPosition(position);
            return true;
        }
        position = movingWalk.front();
        movingWalk.erase(movingWalk.begin());
        budget -= length;
    }
    cursor->SetPosition(position);
    // The frame that finishes the walk still reports true, so the next selection is made one frame
    // later.
    return true;
}

void PathMaker::SelectWaypoint(const Ref<ZantoCarWaypoint>& mcw)
{
    if (!mcw)
        return;
    selectedWaypoint = mcw;
    // The sub path index carries over between way points that may have fewer sub paths; one past
    // the end falls back to 0, as at() would throw on it.
    if (selectedSubPath >= std::ssize(mcw->wayPointPath))
        selectedSubPath = 0;
    UpdateCursor();
    UpdateSpeedBar(selectedSubPath);
}

void PathMaker::UpdateCursor()
{
    const WayPoint& sub = selectedWaypoint->wayPointPath.at(size_t(selectedSubPath));
    cursor->SetPosition(sub.center);
    cursorLeft->SetPosition(sub.left);
    cursorRight->SetPosition(sub.right);
}

void PathMaker::_PlaceCursorPoints()
{
    const ZantoCarWaypoint& selected = *selectedWaypoint;
    const int subPaths = static_cast<int>(selected.wayPointPath.size());
    // The ten markers are shared between the other sub paths and the neighbors along the track.
    // With one sub path, `n` is 10 and `half` 5: i = 0 to 4 look 5 to 1 steps back, and i = 5 to 9
    // look 5 to 1 steps ahead.
    const int n = kCursorPoints - subPaths + 1;
    const int half = static_cast<int>(std::floor(n * 0.5f));
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const bool back = i < half;
        Ref<ZantoCarWaypoint> reached = selectedWaypoint;
        for (int step = 0; step < (back ? half - i : kCursorPoints - i); ++step)
            reached = carPath->GetNextWayPoint(reached, back);
        SceneObject& point = *cursorPoints[size_t(used++)];
        // A marker is hidden when the steps lead nowhere or come round to the selected way point
        // again, where the cursor already stands.
        point.SetActive(reached && reached != selectedWaypoint);
        if (reached)
            point.SetPosition(reached->wayPointPath.front().center);
    }
    for (int sub = 0; sub < subPaths && used < kCursorPoints; ++sub) {
        if (sub == selectedSubPath)
            continue;
        SceneObject& point = *cursorPoints[size_t(used++)];
        point.SetActive(true);
        point.SetPosition(selected.wayPointPath[size_t(sub)].center);
    }
    for (; used < kCursorPoints; ++used)
        cursorPoints[size_t(used)]->SetActive(false);
}

void PathMaker::UpdateSpeedBar(int pathIndex)
{
    speedBarRoot->SetActive(showSpeedBar);
    if (!showSpeedBar || !selectedWaypoint)
        return;
    std::vector<engine::Vec4> entries;
    const float least = carPath->GetSectionSpeed(selectedWaypoint, entries, pathIndex);
    // A bar joins two neighboring entries, so five entries need four bars. Empty is handled apart
    // because 0 - 1 would wrap around in an unsigned size.
    const size_t needed = entries.empty() ? 0 : entries.size() - 1;
    while (speedBars.size() < needed) {
        const Ref<engine::LineRenderer> bar = _Line(Format("SpeedBar{0}", speedBars.size() + 1), {0, 1, 0, 1},
                                                    {0, 1, 0, 1}, kSpeedBarWidth, kSpeedBarWidth);
        // Moved from the common root so that switching `speedBarRoot` shows or hides all bars at
        // once.
        bar->GetObject().SetParent(speedBarRoot);
        speedBars.push_back(bar);
    }
    for (size_t i = 0; i < speedBars.size(); ++i) {
        if (i >= needed) {
            // Bars are kept for reuse, so those left over from a longer section are emptied, not
            // removed.
            speedBars[i]->SetPositions({});
            continue;
        }
        const Vec3 lift{0, kSpeedBarLift, 0};
        speedBars[i]->SetPositions({Vec3{entries[i]} + lift, Vec3{entries[i + 1]} + lift});
        speedBars[i]->SetColors(GetSpeedColr(entries[i].w, least), GetSpeedColr(entries[i + 1].w, least));
    }
}

Color PathMaker::GetSpeedColr(float speedRatio, float minSpeedRatio)
{
    // The lowest ratio gives s = 0, pure red, and a ratio of 1 gives s = 1, pure green. With a
    // lowest ratio of 0.5, 0.75 gives s = 0.5, an even mix. Above 1 red stays at zero and blue is
    // added.
    const float s = (speedRatio - minSpeedRatio) / (1 - minSpeedRatio);
    return {std::max(0.0f, 1 - s), std::max(0.0f, s), std::max(0.0f, s - 1) / (kMaxSpeedRatio - 1) * 0.25f, 1};
}

void PathMaker::OnLateFrame()
{
    if (!running)
        return;
    // The markers other than the cursor keep turning to face it.
    const float turn = std::min(1.0f, kMarkerTurnRate * engine::Time::Delta());
    // `turn` is the share of the remaining angle covered this frame: 0.4 at 0.02 s, and at most 1
    // so that a slow frame does not overshoot.
    const auto face = [&](SceneObject& marker) {
        const Vec3 toCursor = cursor->Position() - marker.Position();
        // A marker on the cursor's own spot has no direction to look in and keeps its rotation.
        if (glm::dot(toCursor, toCursor) > 1e-8f)
            marker.SetRotation(glm::slerp(marker.Rotation(), engine::LookRotation(toCursor), turn));
    };
    face(*cursorLeft);
    face(*cursorRight);
    for (const Ref<SceneObject>& point : cursorPoints)
        face(*point);
    _DrawOverlay();
}

void PathMaker::_DrawOverlay() const
{
    const Vec2 screen = engine::Screen::Size();
    if (selectedWaypoint) {
        // The number in brackets adds up the counts ahead of the selected way point: 4 and 6
        // before it show as 10.
        int before = 0;
        for (const Ref<ZantoCarWaypoint>& waypoint : carPath->waypoints) {
            if (waypoint == selectedWaypoint)
                break;
            before += waypoint->detailPathCount;
        }
        engine::ImmediateGui::Label({(screen.x - labelWidth) * 0.5f, (screen.y - labelHeight) * 0.55f},
                                    {labelWidth, labelHeight},
                                    Format("Current : {0}({1})", selectedWaypoint->GetName(selectedSubPath), before),
                                    {.fontSize = 15, .bold = true, .align = engine::Align::Center});
    }
    // Drawn even while the description is hidden, so the key that brings it back stays on screen.
    engine::ImmediateGui::Label({10, 10}, {400, 20}, kTitle);
    engine::ImmediateGui::Label({10, 30}, {400, 300}, showHowToUse ? howToUse : std::string{});
}
