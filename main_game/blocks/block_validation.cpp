// The block's validation pass: everything it draws and collides with, derived from its settings.
// Children are made from the template registry when missing, destroyed when no longer wanted and
// rebuilt otherwise, so a second pass changes nothing.
#include <cmath>

#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/effects/template_assets.h"

namespace Lumora::Game {

using Data::LumeqGameSettings;
using Data::SpriteAssets;
using Data::TemplateAssets;
using engine::Vec2;
using engine::Vec3;

namespace {

// Live (not being destroyed) components of T on the block's descendants, itself excluded.
template <class T>
std::vector<T*> ChildrenWith(const BlockController& b) {
    // The search also returns the block's own components, so those are filtered out here. Objects
    // waiting to be destroyed are skipped too, or a pass would adopt a child that an earlier step
    // had just thrown away.
    std::vector<T*> out;
    for (T* c : b.GetComponentsInChildren<T>(true)) {
        if (c->gameObject() != b.gameObject() && !c->gameObject()->isDestroyPending()) out.push_back(c);
    }
    return out;
}

// Copies a template under the block and puts it at the block's origin, unturned. The result is
// null when the template can't be resolved, so callers test it before use. Passing a null name
// leaves the copy's name alone.
template <class T>
T* MakeChild(const Data::TemplateRef<T>& tmpl, BlockController& b, const char* name) {
    T* t = tmpl.Get();
    if (!t) return nullptr;
    T* copy = engine::Instantiate(t, b.transform(), false);
    copy->transform()->SetLocalPosition(Vec3());
    copy->transform()->SetLocalRotation(engine::Quat::Identity());
    if (name) copy->gameObject()->SetName(name);
    return copy;
}

// Destroys the whole child object, not just the component, and clears the reference at once so
// that later steps of the same pass see the child as gone.
template <class T>
void DestroyRef(engine::Ref<T>& ref) {
    if (ref) engine::Destroy(ref->gameObject());
    ref = nullptr;
}

// Can be null, which is why callers test the result before they take a template from it.
TemplateAssets* Templates() {
    return TemplateAssets::Instance();
}

}  // namespace

// Returns the block's collider as a T. A cached collider of the right type is kept with its
// settings; otherwise every collider on the block is removed and a new T is added and cached.
// After a shape change the block therefore ends up with a single collider.
template <class T>
T* BlockController::EnsureColliderType() {
    if (!col) col = GetComponent<engine::Collider2D>();
    // A cast from a null or differently typed collider gives null, so both cases fall through to
    // the rebuild.
    if (auto* typed = dynamic_cast<T*>(col.Get()); typed && !typed->isDestroyPending()) return typed;
    // Removal is immediate, not deferred, so the old collider is gone before the new one is added.
    for (engine::Collider2D* c : GetComponents<engine::Collider2D>()) engine::DestroyImmediate(c);
    T* fresh = gameObject()->AddComponent<T>();
    col = fresh;
    return fresh;
}

// The template's body lives in this .cpp, so other source files can link only against the types
// instantiated here. A new collider type needs its own line.
template engine::BoxCollider2D* BlockController::EnsureColliderType<engine::BoxCollider2D>();
template engine::CircleCollider2D* BlockController::EnsureColliderType<engine::CircleCollider2D>();
template engine::PolygonCollider2D* BlockController::EnsureColliderType<engine::PolygonCollider2D>();

// Tests the combinations from most flags to fewest, because a block with all three would also
// match the pairs. With no flag set it still falls through to Attract or Repel, so ValidateArrow
// rules that case out before calling.
Data::ArrowType BlockController::GetArrowType() const {
    using Data::ArrowType;
    // A power of exactly 0 counts as attracting.
    const bool attract = effectorPower <= 0;
    if (useMove && useRotation && useEffector)
        return attract ? ArrowType::MoveRotateAttract : ArrowType::MoveRotateRepel;
    if (useMove && useRotation) return ArrowType::MoveRotate;
    if (useMove && useEffector) return attract ? ArrowType::MoveAttract : ArrowType::MoveRepel;
    if (useRotation && useEffector) return attract ? ArrowType::RotateAttract : ArrowType::RotateRepel;
    if (useMove) return ArrowType::Move;
    if (useRotation) return ArrowType::Rotate;
    return attract ? ArrowType::Attract : ArrowType::Repel;
}

// The order matters. The colour step clamps colorIdx and clears settings that exclude each other,
// and the later steps read both. The fill comes before the collider because a polygon's path and
// size are read from its mesh. The collider step may rewrite boxSize or circleRadius, which the
// spikes and the explosion then use. The light and the effector are switched off last, once the
// effector has been set up.
void BlockController::ValidateEntireBlock() {
    ValidateColourAndBody();
    ValidateFill();
    ValidateColliderAndOutline();
    ValidateEffector();
    ValidateArrow();
    ValidateSpikes();
    ValidateExplosion();
    ValidatePivot();
    LightToggle(false);
    ToggleEffector(false);
}

void BlockController::ValidateColourAndBody() {
    const SpriteAssets* assets = SpriteAssets::Instance();
    const int colours =
        assets && !assets->colorSchemes.empty() ? static_cast<int>(assets->colorSchemes[0].colors.size()) : 1;
    // With 5 colours an index of 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound
    // at 0 for an empty scheme, since clamp needs its low bound not to exceed its high one.
    colorIdx = std::clamp(colorIdx, 0, std::max(0, colours - 1));
    color = assets ? assets->GetColorFromScheme(0, colorIdx) : engine::Color::White();
    // Only a box can explode, and an exploding box gives up spikes, movement, rotation and
    // effector. The settings themselves are overwritten, so switching useExplode off later doesn't
    // bring them back.
    if (shape != ShapeType::Box) useExplode = false;
    if (shape == ShapeType::Box && useExplode) {
        for (SpikeSetup* s : {&topSpikes, &botSpikes, &leftSpikes, &rightSpikes}) s->useSpikes = false;
        useMove = useRotation = useEffector = false;
    }
    if (engine::Rigidbody2D* rb = rb2d()) {
        rb->SetBodyType(isKinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
        rb->SetUseFullKinematicContacts(true);
        rb->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    }
}

void BlockController::ValidateFill() {
    std::vector<ShapeMesh*> fills = ChildrenWith<ShapeMesh>(*this);
    // Several fills can't be told apart, so all of them go and a fresh one is made below if the
    // shape needs it. A single fill that the reference has lost is adopted, not duplicated.
    if (fills.size() > 1) {
        for (ShapeMesh* f : fills) engine::Destroy(f->gameObject());
        shapeMesh = nullptr;
    } else if (!shapeMesh && fills.size() == 1) {
        shapeMesh = fills.front();
    }
    // A box needs no fill child, so any existing one is destroyed. Circles and polygons share one
    // ShapeMesh that is set up again on each pass.
    if (shape == ShapeType::Box) {
        if (sr) sr->SetEnabled(true);
        DestroyRef(shapeMesh);
    } else {
        if (sr) sr->SetEnabled(false);
        if (!shapeMesh) {
            if (TemplateAssets* t = Templates()) {
                shapeMesh = MakeChild(t->shapeMesh, *this, nullptr);
                if (shapeMesh && t->shapeMesh.Object())
                    shapeMesh->gameObject()->SetName(t->shapeMesh.Object()->name());
            }
        }
        if (shapeMesh) {
            shapeMesh->gameObject()->SetActive(true);
            if (shape == ShapeType::Circle)
                shapeMesh->SetupCircle(circleRadius);
            else
                shapeMesh->SetupPolygon();
            shapeMesh->SetColor(colorIdx);
        }
    }
    // Must follow the fill, because a polygon's dots are placed on the points of its mesh.
    ValidateDots();
}

// Matches the dots to a list of wanted positions: drops dead references, adopts strays, trims or
// adds until the counts agree, then places and colours every dot again. Existing dots are reused
// where possible.
void BlockController::ValidateDots() {
    // From here on every entry is non-null, which the loops below rely on when they dereference
    // without a test.
    std::erase_if(polyDots, [](const auto& d) { return !d || d->gameObject()->isDestroyPending(); });
    for (engine::SpriteRenderer* s : ChildrenWith<engine::SpriteRenderer>(*this)) {
        if (!s->gameObject()->CompareTag("PolyDot")) continue;
        // A tagged dot that exists as a child but is not in the list is taken in; otherwise new
        // dots would be stacked on top of it.
        bool listed =
            std::any_of(polyDots.begin(), polyDots.end(), [s](const auto& d) { return d.Get() == s; });
        if (!listed) polyDots.emplace_back(s);
    }
    std::vector<Vec3> positions;
    if (shape == ShapeType::Polygon && shapeMesh) {
        positions = shapeMesh->GetPolygonPoints();
    } else if (shape == ShapeType::Box) {
        const float a = boxSize.x / 2, b = boxSize.y / 2;
        // A box of 4 by 2 gives (2, 1), (-2, 1), (-2, -1) and (2, -1). Each explosion edge adds
        // its two ends, so three edges bring the total to 10 dots.
        positions = {{a, b, 0}, {-a, b, 0}, {-a, -b, 0}, {a, -b, 0}};
        if (useExplode && explodeController) {
            for (const ExplodeEdge& e : explodeController->GetEdges()) {
                positions.emplace_back(e.start.x, e.start.y, 0);
                positions.emplace_back(e.end.x, e.end.y, 0);
            }
        }
    }
    // Circles have no corners and end here, as does a polygon without a mesh: all their dots are
    // removed.
    if (positions.empty()) {
        for (auto& d : polyDots) engine::Destroy(d->gameObject());
        polyDots.clear();
        return;
    }
    const SpriteAssets* assets = SpriteAssets::Instance();
    while (polyDots.size() > positions.size()) {
        engine::Destroy(polyDots.back()->gameObject());
        polyDots.pop_back();
    }
    while (polyDots.size() < positions.size()) {
        auto* go = engine::GameObject::Create("PolyDot");
        go->transform()->SetParent(transform(), false);
        auto* dot = go->AddComponent<engine::SpriteRenderer>();
        dot->sprite = assets ? assets->polyDot : nullptr;
        dot->sortingOrder = 2;
        polyDots.emplace_back(dot);
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        engine::SpriteRenderer* d = polyDots[i].Get();
        // The tag is how the next pass recognises its dots, so a dot without it would not be found
        // again once the list lost it.
        d->gameObject()->SetTag("PolyDot");
        d->gameObject()->SetLayer(gameObject()->layer());
        d->transform()->SetLocalPosition(positions[i]);
        d->transform()->SetAsLastSibling();
        d->color = color;
    }
}

// Gives the block the collider its shape needs, sizes it and redraws the outline. SetBlockColors
// also calls it on its own, so it finds or makes the outline child itself and doesn't count on a
// full pass before it.
void BlockController::ValidateColliderAndOutline() {
    if (!lineMesher || lineMesher->gameObject()->isDestroyPending()) {
        std::vector<LineMesher*> found = ChildrenWith<LineMesher>(*this);
        lineMesher = found.empty() ? nullptr : found.front();
    }
    if (!lineMesher) {
        if (TemplateAssets* t = Templates()) lineMesher = MakeChild(t->lineMesher, *this, "LineMesher");
    }
    if (lineMesher) {
        lineMesher->transform()->SetLocalPosition(Vec3());
        lineMesher->transform()->SetLocalRotation(engine::Quat::Identity());
    }
    switch (shape) {
        case ShapeType::Polygon: {
            auto* poly = EnsureColliderType<engine::PolygonCollider2D>();
            // The collider type is already right at this point, but without a mesh there are no
            // points, so the path, boxSize and outline stay as they were.
            if (!shapeMesh) return;
            std::vector<Vec2> path;
            for (const Vec3& p : shapeMesh->GetPolygonPoints()) path.emplace_back(p.x, p.y);
            poly->SetPoints(path);
            const float s = shapeMesh->GetSize();
            // For a polygon boxSize is derived, not set by hand: a mesh size of 1.5 makes it 3 by
            // 3 and replaces whatever was there.
            boxSize = Vec2(2 * s, 2 * s);
            if (lineMesher) lineMesher->MakePolygon(shapeMesh->points, colorIdx);
            if (sr) sr->SetSize(boxSize);
            break;
        }
        case ShapeType::Circle: {
            auto* circle = EnsureColliderType<engine::CircleCollider2D>();
            if (!circle) return;
            // A radius below 0.1 counts as unset and is read from the collider; any other value is
            // written to it. A radius of 0.05 is thus replaced, while 0.5 is applied.
            if (circleRadius < 0.1f)
                circleRadius = circle->radius();
            else
                circle->SetRadius(circleRadius);
            // A circle has no sides, so the top side's settings stand for its whole rim. Without
            // spikes both ends of the range are 1, which leaves it no width.
            const bool spiked = topSpikes.useSpikes;
            if (lineMesher)
                lineMesher->MakeCircle(circleRadius, spiked ? topSpikes.minRange : 1,
                                       spiked ? topSpikes.maxRange : 1, colorIdx);
            if (sr) sr->SetSize(Vec2(2 * circleRadius, 2 * circleRadius));
            break;
        }
        case ShapeType::Box: {
            auto* box = EnsureColliderType<engine::BoxCollider2D>();
            if (!box) return;
            // The same rule as for the circle, on the squared length: 0.2 by 0.2 gives 0.08 and is
            // replaced by the collider's size, while 0.2 by 0.3 gives 0.13 and is kept.
            if (boxSize.SqrMagnitude() < 0.1f)
                boxSize = box->size();
            else
                box->SetSize(boxSize);
            if (lineMesher) {
                if (useExplode && explodeController)
                    lineMesher->MakeExploding(boxSize, explodeController->GetEdges(), colorIdx);
                else
                    lineMesher->MakeQuad(boxSize, {topSpikes, botSpikes, leftSpikes, rightSpikes}, colorIdx);
            }
            if (sr) sr->SetSize(boxSize);
            break;
        }
    }
}

// Looks for an existing effector child before testing useEffector, so that one the reference has
// lost is still destroyed when the setting is off. A wanted effector is set up again on each pass
// and so follows changed settings.
void BlockController::ValidateEffector() {
    if (!effector2D) {
        std::vector<EffectorController*> found = ChildrenWith<EffectorController>(*this);
        if (!found.empty()) effector2D = found.front();
    }
    if (!useEffector) {
        DestroyRef(effector2D);
        return;
    }
    if (!effector2D) {
        if (TemplateAssets* t = Templates()) effector2D = MakeChild(t->effector, *this, nullptr);
    }
    if (effector2D) effector2D->Setup(effectorRadius, effectorPower, color, damper);
}

void BlockController::ValidateArrow() {
    if (!useMove && !useRotation && !useEffector) {
        if (arrow) engine::Destroy(arrow.Get());
        arrow = nullptr;
        return;
    }
    const Data::ArrowType kind = GetArrowType();
    // The arrow is replaced only when it is missing, being destroyed or of another kind; otherwise
    // it is just turned and scaled again below.
    if (!arrow || arrow->isDestroyPending() || kind != arrowType) {
        if (arrow) engine::Destroy(arrow.Get());
        // Cleared before the template lookup, so a failed lookup leaves no arrow and the next pass
        // tries again, even though arrowType already holds the new kind.
        arrow = nullptr;
        arrowType = kind;
        TemplateAssets* t = Templates();
        engine::GameObject* tmpl = t ? t->ArrowToTemplate(kind) : nullptr;
        if (!tmpl) {
            engine::Log::Error(std::string("can't find arrow for type: ") + Data::ArrowTypeName(kind), this);
            return;
        }
        arrow = engine::Instantiate(tmpl, transform()->position(), engine::Quat::Identity(), transform());
    }
    if (useMove) {
        // The added 90 means that an unturned arrow stands for straight down: direction (0, -1)
        // gives -90 + 90 = 0, and (1, 0) gives 90.
        const float deg = std::atan2(direction.y, direction.x) * engine::mathf::kRad2Deg + 90;
        if (localDirection)
            arrow->transform()->SetLocalEulerAngles(Vec3(0, 0, deg));
        else
            arrow->transform()->SetEulerAngles(Vec3(0, 0, deg));
    }
    // Mirrors the arrow on x for a speed of zero or more. The whole scale is set, so repeated
    // passes don't flip it back and forth.
    if (useRotation) arrow->transform()->SetLocalScale(rotateSpeed >= 0 ? Vec3(-1, 1, 1) : Vec3(1, 1, 1));
    if (useEffector) arrow->transform()->SetLocalPosition(Vec3());
}

void BlockController::ValidateSpikes() {
    const auto& settings = LumeqGameSettings::Block();
    // Moves a strip's centre outwards so that its collider ends half a spike thickness beyond the
    // side. With thicknesses 0.4 and 0.1 the offset is 0.15, and the collider's outer edge lies at
    // 0.15 + 0.05 = 0.2.
    const float o = settings.spikeThickness * 0.5f - settings.spikeColliderThickness * 0.5f;
    if (shape != ShapeType::Box) {
        // Only the strips go. The topSpikes settings stay, because ValidateRimSpikes reads them
        // for a circle.
        for (SpikeSetup* s : {&topSpikes, &botSpikes, &leftSpikes, &rightSpikes}) DestroyRef(s->spikes);
    } else {
        const float h2 = boxSize.y / 2 + o, w2 = boxSize.x / 2 + o;
        ValidateBoxSide(topSpikes, Vec2(0, h2), true, "SpikesTop");
        ValidateBoxSide(botSpikes, Vec2(0, -h2), true, "SpikesBot");
        ValidateBoxSide(leftSpikes, Vec2(-w2, 0), false, "SpikesLeft");
        ValidateBoxSide(rightSpikes, Vec2(w2, 0), false, "SpikesRight");
    }
    // Must follow the box sides: it adopts every live SpikeController child, so strips left from a
    // former box shape have to be marked for destruction first.
    ValidatePolygonSpikes();
    ValidateRimSpikes();
}

// Sets up one side's strip. The range is a pair of fractions along the side, from left to right or
// from bottom to top, and is corrected even when the side has no spikes.
void BlockController::ValidateBoxSide(SpikeSetup& s, Vec2 sidePosition, bool horizontal, const char* name) {
    s.maxRange = engine::mathf::Clamp01(s.maxRange);
    s.minRange = engine::mathf::Clamp01(s.minRange);
    // A crossed range collapses to its lower end: 0.8 to 0.3 becomes 0.8 to 0.8, a strip of no
    // length.
    if (s.minRange > s.maxRange) s.maxRange = s.minRange;
    if (!s.useSpikes) {
        DestroyRef(s.spikes);
        return;
    }
    if (!s.spikes) {
        if (TemplateAssets* t = Templates()) s.spikes = MakeChild(t->spikes, *this, nullptr);
    }
    auto* spike = dynamic_cast<SpikeController*>(s.spikes.Get());
    if (!spike) return;
    const auto& settings = LumeqGameSettings::Block();
    const float g = settings.polySpikesGraceArea;
    const float length = (horizontal ? boxSize.x : boxSize.y) - 2 * g;
    // With a side of 4 and a grace area of 0.5 the usable length is 3. A range of 0.5 to 1 gives a
    // strip of 1.5 and a shift of (1.5 - 0) / 2 = 0.75, so it covers 0 to 1.5, the upper half of
    // -1.5 to 1.5.
    const float strip = length * (s.maxRange - s.minRange);
    const float shift = (length * s.minRange - length * (1 - s.maxRange)) / 2;
    // Side strips lie along their side here; the template is not turned.
    spike->Setup(horizontal ? Vec2(strip, settings.spikeColliderThickness)
                            : Vec2(settings.spikeColliderThickness, strip));
    Vec2 p = sidePosition + (horizontal ? Vec2(shift, 0) : Vec2(0, shift));
    spike->transform()->SetLocalPosition(Vec3(p.x, p.y, 0));
    spike->gameObject()->SetName(name);
}

// Puts one strip on each polygon edge whose two end points both ask for spikes. The list is
// rebuilt from the live children on every pass, then trimmed or filled to the number of edges and
// laid out again.
void BlockController::ValidatePolygonSpikes() {
    if (shape != ShapeType::Polygon || !shapeMesh || shapeMesh->GetPolygonPoints().empty()) {
        for (auto& s : polySpikes) {
            if (s) engine::Destroy(s->gameObject());
        }
        polySpikes.clear();
        return;
    }
    polySpikes.clear();
    for (SpikeController* s : ChildrenWith<SpikeController>(*this)) polySpikes.emplace_back(s);
    const auto& settings = LumeqGameSettings::Block();
    const float g = settings.polySpikesGraceArea;
    const float o = settings.spikeThickness * 0.5f - settings.spikeColliderThickness * 0.5f;
    const auto& pts = shapeMesh->points;
    std::vector<Vec2> positions;
    auto pos = [](const ShapeMesh::PolyPoint& p) {
        Vec3 l = p.point ? p.point->transform()->localPosition() : Vec3();
        return Vec2(l.x, l.y);
    };
    auto edge = [&](const ShapeMesh::PolyPoint& a, const ShapeMesh::PolyPoint& b) {
        if (!a.addSpikes || !b.addSpikes) return;
        Vec2 pa = pos(a), pb = pos(b);
        float len = (pb - pa).Magnitude();
        // Two points in the same place make no edge, and dividing by their distance would fail.
        if (len <= 0) return;
        // Pulls both ends in by the grace area: on an edge from (0, 0) to (4, 0) with 0.5 the
        // strip runs from 0.5 to 3.5.
        positions.push_back(pa + (pb - pa) * (g / len));
        positions.push_back(pa + (pb - pa) * (1 - g / len));
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) edge(pts[i], pts[i + 1]);
    // Closes the outline from the last point to the first; a single point has no edge.
    if (pts.size() > 1) edge(pts.back(), pts.front());
    const size_t wanted = positions.size() / 2;
    while (polySpikes.size() > wanted) {
        engine::Destroy(polySpikes.back()->gameObject());
        polySpikes.pop_back();
    }
    while (polySpikes.size() < wanted) {
        TemplateAssets* t = Templates();
        SpikeController* s = t ? MakeChild(t->spikes, *this, nullptr) : nullptr;
        // Without a template the loop would never end. Fewer strips than edges is fine, since the
        // layout below runs over the strips and not the edges.
        if (!s) break;
        polySpikes.emplace_back(s);
    }
    for (size_t k = 0; k < polySpikes.size(); ++k) {
        Vec2 a = positions[2 * k], b = positions[2 * k + 1];
        Vec2 d = (a - b).Normalized();
        // The strip is shifted to the left of the walk from a to b, which is outside when the
        // corners run clockwise. For a (0.5, 0) and b (3.5, 0), d is (-1, 0) and n is (0, -1), so
        // the centre lands at (2, o).
        Vec2 n(-d.y, d.x);
        polySpikes[k]->Setup(Vec2((a - b).Magnitude(), settings.spikeColliderThickness));
        Vec2 mid = (a + b) * 0.5f - n * o;
        polySpikes[k]->transform()->SetLocalPosition(Vec3(mid.x, mid.y, 0));
        polySpikes[k]->transform()->SetLocalEulerAngles(
            Vec3(0, 0, std::atan2(d.y, d.x) * engine::mathf::kRad2Deg));
    }
}

void BlockController::ValidateRimSpikes() {
    if (shape != ShapeType::Circle || !topSpikes.useSpikes) {
        DestroyRef(spikesRound);
        return;
    }
    // A controller on the block itself takes precedence over making one from the template.
    if (!spikesRound) spikesRound = GetComponent<SpikeRoundController>();
    if (!spikesRound) {
        if (TemplateAssets* t = Templates()) spikesRound = MakeChild(t->spikesRound, *this, nullptr);
    }
    if (!spikesRound) return;
    spikesRound->transform()->SetLocalPosition(Vec3());
    spikesRound->transform()->SetLocalRotation(engine::Quat::Identity());
    spikesRound->SetMesh(circleRadius, topSpikes);
}

// Runs after the collider step, which may have read boxSize from the collider, so the parts get
// the final size.
void BlockController::ValidateExplosion() {
    if (!useExplode) {
        DestroyRef(explodeController);
        return;
    }
    if (!explodeController) {
        if (TemplateAssets* t = Templates())
            explodeController = MakeChild(t->explodeParts, *this, "ExplodeParts");
    }
    if (!explodeController) return;
    explodeController->SetSize(boxSize, colorIdx);
    explodeController->SetExplosionParts();
}

void BlockController::ValidatePivot() {
    if (!usePivotRotation) {
        // The body setting is reset only when a rotator was really removed. A block made kinematic
        // by hand, without a pivot, therefore stays kinematic.
        if (pivotRotator) {
            DestroyRef(pivotRotator);
            isKinematic = false;
        }
        return;
    }
    isKinematic = true;
    if (!pivotRotator) {
        if (TemplateAssets* t = Templates())
            pivotRotator = MakeChild(t->pivotRotator, *this, "Pivot Rotator");
    }
}

}  // namespace Lumora::Game
