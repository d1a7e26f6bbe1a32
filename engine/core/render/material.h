// Shaders, materials and property blocks. A material is a shared asset: every renderer that holds
// it sees its changes. Renderer::material() gives the renderer its own copy on first access
// (see renderer.h); sharedMaterial() never copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/render/texture.h"

namespace engine {

// Shaders are named; Find makes one on first request, so scenes may name any shader.
class Shader : public RenderAsset {
  public:
    static std::shared_ptr<Shader> Find(std::string_view name);
    // One id per property name for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // 2000 (geometry); 3000 (transparent) for sprite, UI, particle and transparent shaders.
    int renderQueue = 2000;
};

// Named property values, shared by materials and property blocks. Ints are kept as floats.
class PropertySheet {
  public:
    void SetColor(int id, Color c) { Put(colors_, id, c); }
    void SetFloat(int id, float v) { Put(floats_, id, v); }
    void SetVector(int id, Vec4 v) { Put(vectors_, id, v); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { Put(textures_, id, std::move(t)); }
    // (scale x, scale y, offset x, offset y) of a texture property.
    void SetTextureST(int id, Vec4 st) { Put(textureST_, id, st); }

    const Color* FindColor(int id) const { return Get(colors_, id); }
    const float* FindFloat(int id) const { return Get(floats_, id); }
    const Vec4* FindVector(int id) const { return Get(vectors_, id); }
    const std::shared_ptr<Texture>* FindTexture(int id) const { return Get(textures_, id); }
    const Vec4* FindTextureST(int id) const { return Get(textureST_, id); }
    bool Has(int id) const {
        return FindColor(id) || FindFloat(id) || FindVector(id) || FindTexture(id) || FindTextureST(id);
    }
    bool empty() const {
        return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty() &&
               textureST_.empty();
    }
    void Clear() {
        colors_.clear();
        floats_.clear();
        vectors_.clear();
        textures_.clear();
        textureST_.clear();
    }

  private:
    template <class T>
    static void Put(std::vector<std::pair<int, T>>& list, int id, T v) {
        for (auto& e : list) {
            if (e.first == id) {
                e.second = std::move(v);
                return;
            }
        }
        list.emplace_back(id, std::move(v));
    }
    template <class T>
    static const T* Get(const std::vector<std::pair<int, T>>& list, int id) {
        for (const auto& e : list) {
            if (e.first == id) return &e.second;
        }
        return nullptr;
    }
    std::vector<std::pair<int, Color>> colors_;
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, Vec4>> vectors_;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> textures_;
    std::vector<std::pair<int, Vec4>> textureST_;
};

class Material : public RenderAsset {
  public:
    Material();
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of another material's shader and properties (as `new Material(template)`).
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::string_view shaderName = "Lit");
    static std::shared_ptr<Material> CopyOf(const Material& original);
    // The material sprite renderers start with ("Default Sprite"); shared by all of them.
    static const std::shared_ptr<Material>& DefaultSprite();
    // The material of UI graphics without one ("Default UI").
    static const std::shared_ptr<Material>& DefaultUI();

    std::shared_ptr<Shader> shader;

    // "_Color"; unset colours read as white.
    Color color() const { return GetColor(ColorId()); }
    void SetColor(Color c) { SetColor(ColorId(), c); }
    // "_MainTex" and its offset and scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(Vec2 o) { SetTextureOffset(MainTexId(), o); }
    Vec2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
    void SetMainTextureScale(Vec2 s) { SetTextureScale(MainTexId(), s); }

    // -1 means "the shader's queue".
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int rawRenderQueue() const { return renderQueue_; }

    void SetColor(std::string_view property, Color c) { SetColor(Shader::PropertyToID(property), c); }
    void SetColor(int id, Color c) { sheet_.SetColor(id, c); }
    Color GetColor(std::string_view property) const { return GetColor(Shader::PropertyToID(property)); }
    Color GetColor(int id) const;
    void SetFloat(std::string_view property, float v) { SetFloat(Shader::PropertyToID(property), v); }
    void SetFloat(int id, float v) { sheet_.SetFloat(id, v); }
    float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
    float GetFloat(int id) const;
    void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
    void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetVector(std::string_view property, Vec4 v) { SetVector(Shader::PropertyToID(property), v); }
    void SetVector(int id, Vec4 v) { sheet_.SetVector(id, v); }
    Vec4 GetVector(std::string_view property) const { return GetVector(Shader::PropertyToID(property)); }
    Vec4 GetVector(int id) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(property), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) { sheet_.SetTexture(id, std::move(t)); }
    std::shared_ptr<Texture> GetTexture(std::string_view property) const {
        return GetTexture(Shader::PropertyToID(property));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureOffset(std::string_view property, Vec2 o) {
        SetTextureOffset(Shader::PropertyToID(property), o);
    }
    void SetTextureOffset(int id, Vec2 o);
    Vec2 GetTextureOffset(std::string_view property) const {
        return GetTextureOffset(Shader::PropertyToID(property));
    }
    Vec2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view property, Vec2 s) {
        SetTextureScale(Shader::PropertyToID(property), s);
    }
    void SetTextureScale(int id, Vec2 s);
    Vec2 GetTextureScale(std::string_view property) const {
        return GetTextureScale(Shader::PropertyToID(property));
    }
    Vec2 GetTextureScale(int id) const;
    // A property that was set, or "_Color" / "_MainTex", which every shader has.
    bool HasProperty(std::string_view property) const { return HasProperty(Shader::PropertyToID(property)); }
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Takes every property of `other`; keeps this material's shader and name.
    void CopyPropertiesFromMaterial(const Material& other);
    // Colours, floats and vectors interpolated towards b; other properties taken from b.
    void Lerp(const Material& a, const Material& b, float t);

    const PropertySheet& properties() const { return sheet_; }
    bool enableInstancing = false;

  private:
    static int ColorId();
    static int MainTexId();
    PropertySheet sheet_;
    int renderQueue_ = -1;
    std::vector<std::string> keywords_;
};

// Per-renderer property overrides that leave the material untouched.
class MaterialPropertyBlock {
  public:
    void SetColor(std::string_view property, Color c) { sheet_.SetColor(Shader::PropertyToID(property), c); }
    void SetColor(int id, Color c) { sheet_.SetColor(id, c); }
    void SetFloat(std::string_view property, float v) { sheet_.SetFloat(Shader::PropertyToID(property), v); }
    void SetFloat(int id, float v) { sheet_.SetFloat(id, v); }
    void SetVector(std::string_view property, Vec4 v) { sheet_.SetVector(Shader::PropertyToID(property), v); }
    void SetVector(int id, Vec4 v) { sheet_.SetVector(id, v); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
        sheet_.SetTexture(Shader::PropertyToID(property), std::move(t));
    }
    // Unset values read as white, 0, zero and null.
    Color GetColor(std::string_view property) const { return GetColor(Shader::PropertyToID(property)); }
    Color GetColor(int id) const;
    float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
    float GetFloat(int id) const;
    Vec4 GetVector(std::string_view property) const { return GetVector(Shader::PropertyToID(property)); }
    Vec4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return sheet_.Has(Shader::PropertyToID(property)); }
    bool isEmpty() const { return sheet_.empty(); }
    void Clear() { sheet_.Clear(); }
    const PropertySheet& properties() const { return sheet_; }

  private:
    PropertySheet sheet_;
};

}  // namespace engine
