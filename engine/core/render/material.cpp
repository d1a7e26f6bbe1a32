/*
 * Implements the name registries behind shaders and properties, and the materials and property
 * blocks built on them. Property names become integer ids through Shader::PropertyToID, and a
 * PropertySheet stores values under those ids, so the same id works for any material or block.
 * Shader::Find hands out one shared shader per name, from which a material takes its default
 * queue. Getters fall back to fixed defaults when a value is unset. Both registries are plain
 * statics without locking.
 */
#include "engine/core/render/material.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// The two members mirror each other: names[id] is the name that ids maps to id. Entries are added
// but not removed, so an id stays valid for the whole run.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
// A function-local static is built on first use, so ids can be requested while other static
// objects are still being initialized.
PropertyNames& Names() {
    static PropertyNames p;
    return p;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& p = Names();
    auto it = p.ids.find(std::string(name));
    if (it != p.ids.end()) return it->second;
    // The next id is the current count, so ids run 0, 1, 2 without gaps. Material::Lerp depends on
    // this to visit all of them.
    int id = static_cast<int>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

// Ids that were not handed out give an empty string. The reference points into the names vector,
// which may reallocate when a new name is registered, so copy it if it must last.
const std::string& Shader::PropertyName(int id) {
    static const std::string kEmpty;
    const PropertyNames& p = Names();
    return id >= 0 && static_cast<size_t>(id) < p.names.size() ? p.names[static_cast<size_t>(id)] : kEmpty;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    auto it = shaders.find(std::string(name));
    if (it != shaders.end()) return it->second;
    auto s = std::make_shared<Shader>();
    s->name = std::string(name);
    // A case-sensitive substring match decides the queue once, at creation: "Text" gets 3000,
    // "Lit" stays at 2000.
    if (Contains(name, "Sprite") || Contains(name, "UI") || Contains(name, "Particle") ||
        Contains(name, "Transparent") || Contains(name, "Text"))
        s->renderQueue = 3000;
    shaders.emplace(std::string(name), s);
    return s;
}

int Material::ColorId() {
    // Cached so that color() and its setter skip the string lookup after the first call.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material() : shader(Shader::Find("Lit")) {
    name = "New Material";
}
Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    // Must run before the name is read, since the caller may pass null.
    if (!shader) shader = Shader::Find("Lit");
    name = shader->name;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::CopyOf(const Material& original) {
    // The property values are duplicated, but the shader and textures are held by pointer and stay
    // shared with the original.
    return std::make_shared<Material>(original);
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Create("Sprite");
        mat->name = "Default Sprite";
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& Material::DefaultUI() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Create("UI");
        mat->name = "Default UI";
        return mat;
    }();
    return m;
}

int Material::renderQueue() const {
    // Zero is a real override; negative values defer to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader ? shader->renderQueue : 2000;
}

Color Material::GetColor(int id) const {
    const Color* c = sheet_.FindColor(id);
    return c ? *c : Color::White();
}
float Material::GetFloat(int id) const {
    const float* f = sheet_.FindFloat(id);
    return f ? *f : 0.0f;
}
Vec4 Material::GetVector(int id) const {
    if (const Vec4* v = sheet_.FindVector(id)) return *v;
    // A property stored as a colour can also be read as a vector. A stored vector wins when both
    // exist.
    if (const Color* c = sheet_.FindColor(id)) return {c->r, c->g, c->b, c->a};
    return {};
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const auto* t = sheet_.FindTexture(id);
    return t ? *t : nullptr;
}
void Material::SetTextureOffset(int id, Vec2 o) {
    // Starts from scale 1 and offset 0, so setting only an offset does not collapse the scale. An
    // offset of (0.5, 0) on an unset property stores (1, 1, 0.5, 0).
    Vec4 st = {1, 1, 0, 0};
    if (const Vec4* cur = sheet_.FindTextureST(id)) st = *cur;
    st.z = o.x;
    st.w = o.y;
    sheet_.SetTextureST(id, st);
}
Vec2 Material::GetTextureOffset(int id) const {
    const Vec4* st = sheet_.FindTextureST(id);
    return st ? Vec2(st->z, st->w) : Vec2();
}
void Material::SetTextureScale(int id, Vec2 s) {
    Vec4 st = {1, 1, 0, 0};
    // Reads the stored value first so that a changed scale keeps the offset.
    if (const Vec4* cur = sheet_.FindTextureST(id)) st = *cur;
    st.x = s.x;
    st.y = s.y;
    sheet_.SetTextureST(id, st);
}
Vec2 Material::GetTextureScale(int id) const {
    const Vec4* st = sheet_.FindTextureST(id);
    return st ? Vec2(st->x, st->y) : Vec2(1, 1);
}
bool Material::HasProperty(int id) const {
    return id == ColorId() || id == MainTexId() || sheet_.Has(id);
}

void Material::EnableKeyword(std::string_view k) {
    // Keeps each keyword in the list at most once.
    if (!IsKeywordEnabled(k)) keywords_.emplace_back(k);
}
void Material::DisableKeyword(std::string_view k) {
    std::erase_if(keywords_, [&](const std::string& s) { return s == k; });
}
bool Material::IsKeywordEnabled(std::string_view k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    sheet_ = other.sheet_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    // Built apart from sheet_ so that a or b may be this material. Starting from b also means a
    // property set only in a is dropped.
    PropertySheet out = b.sheet_;
    auto lerpColor = [&](int id) {
        const Color* ca = a.sheet_.FindColor(id);
        const Color* cb = b.sheet_.FindColor(id);
        if (ca && cb) out.SetColor(id, Color::Lerp(*ca, *cb, t));
    };
    // Visits every registered id; a value is blended only if both sheets hold it under the same
    // type. Floats 0 and 1 at t = 0.25 give 0.25.
    for (size_t id = 0; id < Names().names.size(); ++id) {
        int i = static_cast<int>(id);
        lerpColor(i);
        const float* fa = a.sheet_.FindFloat(i);
        const float* fb = b.sheet_.FindFloat(i);
        if (fa && fb) out.SetFloat(i, mathf::Lerp(*fa, *fb, t));
        const Vec4* va = a.sheet_.FindVector(i);
        const Vec4* vb = b.sheet_.FindVector(i);
        if (va && vb) out.SetVector(i, Vec4::Lerp(*va, *vb, t));
    }
    sheet_ = std::move(out);
}

Color MaterialPropertyBlock::GetColor(int id) const {
    const Color* c = sheet_.FindColor(id);
    return c ? *c : Color::White();
}
float MaterialPropertyBlock::GetFloat(int id) const {
    const float* f = sheet_.FindFloat(id);
    return f ? *f : 0.0f;
}
// Unlike Material::GetVector, this does not fall back to a colour stored under the same id.
Vec4 MaterialPropertyBlock::GetVector(int id) const {
    const Vec4* v = sheet_.FindVector(id);
    return v ? *v : Vec4();
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto* t = sheet_.FindTexture(Shader::PropertyToID(name));
    return t ? *t : nullptr;
}

}  // namespace engine
