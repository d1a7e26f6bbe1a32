// Shared assets and renderers: materials (shared vs own copy), property blocks, meshes, textures,
// sprites and sprite renderers.
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/render/render.h"
#include "engine/core/text_resources.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

TEST_F(EngineTest, MaterialReadThroughARendererBecomesItsOwnCopy) {
    auto shared = Material::Create("Lit");
    shared->name = "Blocks";
    shared->SetColor("_Color", Color::Red());
    auto* r1 = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* r2 = GameObject::Create("B")->AddComponent<MeshRenderer>();
    r1->SetSharedMaterial(shared);
    r2->SetSharedMaterial(shared);

    // The first material() call puts a copy in place of the shared material, while
    // sharedMaterial() returns whatever is in place and never copies. From here on r1 no longer
    // follows changes to the shared one.
    std::shared_ptr<Material> own = r1->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Blocks (Instance)");
    EXPECT_EQ(own->color(), Color::Red()) << "the copy starts with the shared values";
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->color(), Color::Red());
    EXPECT_EQ(r2->sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(r1->material(), own) << "made once";
    EXPECT_EQ(r1->sharedMaterial(), own);

    // Changing the shared material reaches everyone who still shares it.
    shared->SetFloat("_FogStart", 12.0f);
    EXPECT_FLOAT_EQ(r2->sharedMaterial()->GetFloat("_FogStart"), 12.0f);
    // The copy was made before this value was set, and an unset float reads 0.
    EXPECT_FLOAT_EQ(own->GetFloat("_FogStart"), 0.0f);

    // A copy of the object shares the material it was given, and makes its own on access.
    auto* copy = Instantiate(r1);
    EXPECT_EQ(copy->sharedMaterial(), own);
    // Ownership does not travel with the copy: the material belongs to r1, so the new renderer has
    // to make another.
    EXPECT_NE(copy->material(), own);

    // Taking a material as one's own does not copy it again.
    auto mine = Material::CopyOf(*shared);
    r2->SetMaterial(mine);
    EXPECT_EQ(r2->material(), mine);
    // Setting a shared material ends r2's ownership of its earlier one, so the next material()
    // call copies again.
    r2->SetSharedMaterial(shared);
    EXPECT_NE(r2->material(), shared);
}

TEST_F(EngineTest, MaterialPropertiesByNameAndIdWithDefaults) {
    Material m(Shader::Find("Custom/Sky"));
    EXPECT_EQ(m.color(), Color::White()) << "an unset colour reads white";
    // A name maps to one fixed id, so a value set by id can be read back by name.
    int id = Shader::PropertyToID("_SkyColor");
    EXPECT_EQ(id, Shader::PropertyToID("_SkyColor"));
    m.SetColor(id, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetColor("_SkyColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(m.HasProperty("_SkyColor"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    // Reported as present although nothing here has set it, unlike "_Nothing".
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    auto tex = Texture2D::Create(4, 4);
    m.SetTexture("_FillTexture", tex);
    EXPECT_EQ(m.GetTexture("_FillTexture"), tex);
    m.SetMainTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(m.mainTextureScale(), Vec2(1, 1));
    // The default queue follows the shader, 2000 for this one and 3000 for "Sprite", until a queue
    // is set explicitly.
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_EQ(Material::Create("Sprite")->renderQueue(), 3000);
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);

    MaterialPropertyBlock block;
    block.SetFloat("_Squash", 0.5f);
    block.SetFloat("_Radius", 2.0f);
    auto* r = GameObject::Create("R")->AddComponent<SpriteRenderer>();
    r->SetPropertyBlock(block);
    MaterialPropertyBlock out;
    r->GetPropertyBlock(out);
    EXPECT_FLOAT_EQ(out.GetFloat("_Radius"), 2.0f);
    EXPECT_TRUE(r->hasPropertyBlock());
    EXPECT_EQ(r->sharedMaterial(), Material::DefaultSprite())
        << "sprite renderers start with the sprite material";
}

TEST_F(EngineTest, MeshNormalsBoundsAndIndexChecks) {
    // A quad in the xz plane facing up, clockwise seen from above.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // In the first triangle the edges (0,0,1) and (1,0,1) have the cross product (0,1,0), so this
    // winding gives a normal pointing up; swapping two indices would turn it down.
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 2, 3, 0}));
    m.RecalculateNormals();
    for (const Vec3& n : m.normals()) EXPECT_TRUE(Vec3::Approx(n, Vec3::Up(), 1e-6f));
    EXPECT_EQ(m.bounds().center, Vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(m.bounds().size(), Vec3(1, 0, 1));

    testing_support::LogCapture capture;
    // Four refusals follow, each with a logged error: an index past the 4 vertices, a count that
    // is no multiple of three, a vertex list too short for the triangles already set, and one UV
    // for four vertices.
    EXPECT_FALSE(m.SetTriangles({0, 1, 7}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_EQ(m.GetTriangles(0).size(), 6u) << "a refused list changes nothing";
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}}));
    EXPECT_FALSE(m.SetUV({{0, 0}}));
    EXPECT_GE(capture.Errors(), 4);

    m.SetSubMeshCount(2);
    // Lines take their indices in pairs, so these four make two lines. triangles() still gives 6
    // below, as the line indices are not part of it.
    ASSERT_TRUE(m.SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 1));
    EXPECT_EQ(m.GetTopology(1), MeshTopology::Lines);
    EXPECT_EQ(m.GetIndexCount(1), 4);
    EXPECT_EQ(m.triangles().size(), 6u);
    ASSERT_TRUE(
        m.SetColors32({Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(1, 2, 3, 4)}));
    EXPECT_EQ(m.colors32()[3], Color32(1, 2, 3, 4));
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    // Clear drops the submeshes along with the vertices, so no index list is left pointing at
    // vertices that are gone.
    EXPECT_EQ(m.subMeshCount(), 0);

    // A filter's own mesh is a copy.
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{1, 2, 3}});
    auto* f = GameObject::Create("F")->AddComponent<MeshFilter>();
    f->sharedMesh = shared;
    f->mesh()->SetVertices({{9, 9, 9}});
    EXPECT_EQ(shared->vertices()[0], Vec3(1, 2, 3));
}

TEST_F(EngineTest, TexturesFromPixelsAndImageBytes) {
    testing_support::LogCapture capture;
    // RGBA needs 2 * 2 * 4 = 16 bytes and gets 15. The next two ask for a width of 0 and for
    // 1048576 pixels without any data.
    EXPECT_EQ(Texture2D::FromRGBA(2, 2, std::vector<uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture2D::FromRGBA(0, 2, {}), nullptr);
    EXPECT_EQ(Texture2D::FromRGBA(1 << 20, 1, {}), nullptr);
    auto t = Texture2D::FromRGBA(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel32(1, 0), Color32(0, 0, 255, 128));
    // Outside the 2 x 1 picture a read gives transparent black instead of touching memory past the
    // pixels.
    EXPECT_EQ(t->GetPixel32(5, 0), Color32(0, 0, 0, 0));

    // Without a decoder the size comes from the header and the bytes are kept.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                'R',  0,   0,   1,   0,    0,    0,    0,    0x80, 8, 6, 0,  0,   0};
    Texture2D tex;
    ASSERT_TRUE(tex.LoadImage(png));
    EXPECT_EQ(tex.width(), 256);
    EXPECT_EQ(tex.height(), 128);
    EXPECT_FALSE(tex.isDecoded());
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                                 0x0B, 0x08, 0x00, 0x30, 0x00, 0x40, 0x01, 0x01, 0x11, 0x00};
    // The same texture is loaded again, and a successful load replaces the earlier size.
    ASSERT_TRUE(tex.LoadImage(jpeg));
    EXPECT_EQ(tex.width(), 64);
    EXPECT_EQ(tex.height(), 48);
    // Neither an unsupported format nor a JPEG that stops before its size may change the 64 x 48
    // already there.
    EXPECT_FALSE(tex.LoadImage({'G', 'I', 'F', '8'}));
    EXPECT_FALSE(tex.LoadImage({0xFF, 0xD8, 0xFF, 0xC0, 0xFF}));  // truncated
    EXPECT_EQ(tex.width(), 64) << "a failed load leaves the texture as it was";

    // With a decoder the pixels arrive; a decoder that lies about its output is refused.
    Texture2D::SetImageDecoder([](const std::vector<uint8_t>&, int& w, int& h, std::vector<uint8_t>& rgba) {
        w = 2;
        h = 2;
        rgba.assign(16, 7);
        return true;
    });
    ASSERT_TRUE(tex.LoadImage(png));
    EXPECT_TRUE(tex.isDecoded());
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32(7, 7, 7, 7));
    // 100 x 100 pixels need 40000 bytes and only 4 arrive, so the load fails even though the
    // decoder returns true.
    Texture2D::SetImageDecoder([](const std::vector<uint8_t>&, int& w, int& h, std::vector<uint8_t>& rgba) {
        w = 100;
        h = 100;
        rgba.assign(4, 0);
        return true;
    });
    EXPECT_FALSE(tex.LoadImage(png));
    // The decoder is static and would otherwise stay in force for later tests.
    Texture2D::SetImageDecoder(nullptr);
}

TEST_F(EngineTest, SpritesAndSpriteRendererBounds) {
    auto tex = Texture2D::Create(256, 128);
    auto icon = Sprite::FromTexture(tex);
    EXPECT_EQ(icon->rect(), Rect(0, 0, 256, 128));
    // The default is 100 pixels to a unit, so 256 x 128 pixels measure 2.56 x 1.28, and the
    // default pivot is the middle of the rect.
    EXPECT_EQ(icon->size(), Vec2(2.56f, 1.28f));
    EXPECT_EQ(icon->pivot(), Vec2(128, 64));
    testing_support::LogCapture capture;
    // Columns 200 to 300 run past the texture's width of 256. The call after it is refused for
    // having zero pixels per unit, by which sizes are divided.
    EXPECT_EQ(Sprite::Create(tex, Rect(200, 0, 100, 100)), nullptr);
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 0.0f), nullptr);

    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->sprite =
        Sprite::Create(Texture2D::Create(128, 256), Rect(0, 0, 100, 200), {0, 0}, 100);  // pivot lower-left
    ASSERT_NE(sr->sprite, nullptr);
    sr->transform()->SetPosition({10, 0, 0});
    sr->transform()->SetLocalScale({2, 2, 1});
    // 100 x 200 pixels at 100 per unit are 1 x 2 units, doubled by the scale to 2 x 4. With the
    // pivot at the lower left they reach from (10, 0) to (12, 4).
    Bounds b = sr->bounds();
    EXPECT_TRUE(Vec3::Approx(b.min(), Vec3(10, 0, 0), 1e-5f));
    EXPECT_TRUE(Vec3::Approx(b.max(), Vec3(12, 4, 0), 1e-5f));
    sr->flipX = true;
    // The flip mirrors about the pivot, not the middle, so the same width now runs from 8 to 10.
    EXPECT_TRUE(Vec3::Approx(sr->bounds().min(), Vec3(8, 0, 0), 1e-5f));
    sr->flipX = false;
    sr->drawMode = SpriteDrawMode::Sliced;
    // In this mode the set size replaces the sprite's own 1 x 2: 3 x 1 times the scale of 2 gives
    // 6 x 2, hence the corner at (16, 2).
    sr->SetSize({3, 1});
    EXPECT_EQ(sr->size(), Vec2(3, 1));
    EXPECT_TRUE(Vec3::Approx(sr->bounds().max(), Vec3(16, 2, 0), 1e-5f));
    sr->SetSortingLayerName("Foreground");
    EXPECT_EQ(sr->sortingLayerName(), "Foreground");
    EXPECT_GT(SortingLayer::GetLayerValueFromName("Foreground"),
              SortingLayer::GetLayerValueFromName("Default"));

    // Sprites travel with copies as the same shared asset.
    auto* copy = Instantiate(sr);
    EXPECT_EQ(copy->sprite, sr->sprite);
    EXPECT_EQ(copy->size(), Vec2(3, 1));
}

TEST_F(EngineTest, APictureResourceLoadsFromTheAssetsFolderAndAnUnsafePathLoadsNothing) {
    std::filesystem::create_directories(dataDir() + "/assets/Cards");
    // The root is static, so the last line of the test puts the default back.
    engine::Resources::SetAssetsRoot(dataDir() + "/assets");
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,   0, 0, 13, 'I', 'H', 'D',
                                'R',  0,   0,   0,   100,  0,    0,    0,    140, 8, 6, 0,  0,   0};
    engine::files::WriteAllTextAtomic(dataDir() + "/assets/Cards/Face0.png",
                                      std::string(png.begin(), png.end()));
    engine::files::WriteAllTextAtomic(dataDir() + "/assets/Cards/Bad.png", "not a picture");
    // Resource names carry no extension; this one finds Face0.png.
    auto face = Texture2D::LoadResource("Cards/Face0");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width(), 100);
    EXPECT_EQ(face->height(), 140);
    // A picture that does not exist is an ordinary answer: null, with no error logged. The count
    // is read before the bad cases below, which may log.
    EXPECT_FALSE(Texture2D::LoadResource("Cards/Missing"));
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_FALSE(Texture2D::LoadResource("Cards/Bad"));
    // A path that climbs out of the folder is refused with a message of its own, not quietly
    // treated as missing.
    EXPECT_FALSE(Texture2D::LoadResource("../Cards/Face0"));
    EXPECT_TRUE(log.Contains("Bad resource path: ../Cards/Face0"));
    engine::Resources::SetAssetsRoot(engine::Resources::DefaultAssetsRoot());
}
