/*
 * Tests the drawing helpers on the CPU, from fill triangles and text lines to icons, packed
 * rectangles, solids and the shipped picture sheet. Most tests compare returned geometry or pixels
 * with values worked out from the inputs, such as an area or a corner's alpha. The picture tests
 * read the assets folder and tie the sheet to the picture list and the face catalogue, so adding a
 * picture or a face means keeping those in step. The icon painter meets the sheet in one test,
 * which shows that the sheet's picture wins over the painted one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/AtlasPacker.h"
#include "app/FillGeometry.h"
#include "app/FontSet.h"
#include "app/IconPainter.h"
#include "app/PictureSheet.h"
#include "app/PrimitiveMesh.h"
#include "app/TextLayout.h"
#include "content/AssetPaths.h"
#include "platform/base/LogCapture.h"
#include "tilematch/FaceCatalogue.h"

#include <glm/geometric.hpp>

namespace lw::test {
namespace {

// Sums half the absolute cross product of two edges of each triangle. The absolute value makes
// winding irrelevant, and overlapping triangles count twice, so a fill that overlaps itself shows
// up as too much area.
float Area(const std::vector<Vec2>& tris) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
    }
    return a;
}

TEST(FillGeometry, CoversTheFilledShareOfTheImage) {
    for (FillOrigin o : {FillOrigin::Left, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Top}) {
        for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical})
            for (float amount : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f})
                EXPECT_NEAR(Area(FillTriangles(m, o, true, amount)), amount, 1e-4f)
                    << static_cast<int>(m) << "/" << static_cast<int>(o) << " at " << amount;
        // A radial fill's amount is a share of the turn: it matches the area at every eighth (the
        // square's corners and edge middles), and the area only grows between them.
        for (float amount : {0.0f, 0.125f, 0.375f, 0.5f, 0.875f, 1.0f})
            EXPECT_NEAR(Area(FillTriangles(FillMethod::Radial360, o, true, amount)), amount, 1e-4f) << amount;
        // Starting from zero makes the first step, 1/40 of a turn, prove that something is drawn
        // at all; each later step must then add area.
        float last = 0.0f;
        for (int i = 1; i <= 40; ++i) {
            const float area =
                Area(FillTriangles(FillMethod::Radial360, o, false, static_cast<float>(i) / 40.0f));
            EXPECT_GT(area, last);
            last = area;
        }
    }
    // Without a fill method the amount is ignored: 0.3 still covers the whole unit square.
    EXPECT_NEAR(Area(FillTriangles(FillMethod::None, FillOrigin::Left, true, 0.3f)), 1.0f, 1e-6f);
}

TEST(FillGeometry, GrowsFromItsOriginInTheGivenTurn) {
    // The empty check is needed because std::all_of is true for an empty range, so a fill that
    // returned nothing would otherwise pass.
    auto all = [](const std::vector<Vec2>& pts, auto pred) {
        return !pts.empty() && std::all_of(pts.begin(), pts.end(), pred);
    };
    // A quarter from the top, clockwise on screen, is the top-right quarter; anticlockwise the top-left.
    EXPECT_TRUE(all(FillTriangles(FillMethod::Radial360, FillOrigin::Top, true, 0.25f),
                    [](Vec2 p) { return p.x >= 0.5f - 1e-5f && p.y <= 0.5f + 1e-5f; }));
    // Here y grows downwards, so y up to 0.5 is the upper half and x up to 0.5 the left half.
    EXPECT_TRUE(all(FillTriangles(FillMethod::Radial360, FillOrigin::Top, false, 0.25f),
                    [](Vec2 p) { return p.x <= 0.5f + 1e-5f && p.y <= 0.5f + 1e-5f; }));
    // Filling 0.3 from the right leaves the span from x = 0.7 to 1, so no corner may lie left of
    // 0.7.
    EXPECT_TRUE(all(FillTriangles(FillMethod::Horizontal, FillOrigin::Right, true, 0.3f),
                    [](Vec2 p) { return p.x >= 0.7f - 1e-5f; }));
    EXPECT_TRUE(all(FillTriangles(FillMethod::Vertical, FillOrigin::Bottom, true, 0.3f),
                    [](Vec2 p) { return p.y >= 0.7f - 1e-5f; }));
}

TEST(TextLayout, WrapsAtWordsBreaksLongWordsAndAligns) {
    FontSet fonts(FontSet::DefaultList());
    const TextLayout layout(fonts.Regular(), 20.0f);
    // Widths are measured with the font in use and the limits below are multiples of this, so the
    // test does not depend on a particular font's metrics.
    const float word = layout.Width(U"money");
    auto texts = [](const std::vector<TextLayout::Line>& lines) {
        std::vector<std::u32string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    };
    // One and a half words of room holds one word but not two. The space at the break belongs to
    // neither line.
    EXPECT_EQ(texts(layout.BreakLines(U"money money", word * 1.5f, true)),
              (std::vector<std::u32string>{U"money", U"money"}));
    EXPECT_EQ(texts(layout.BreakLines(U"money money", word * 1.5f, false)),
              (std::vector<std::u32string>{U"money money"}));
    EXPECT_EQ(texts(layout.BreakLines(U"a\nb", 1000.0f, true)), (std::vector<std::u32string>{U"a", U"b"}));
    // Three words run together need at least 3 / 1.2 = 2.5 lines, so three or more, and each piece
    // must still fit the limit.
    const auto broken = layout.BreakLines(U"moneymoneymoney", word * 1.2f, true);
    ASSERT_GE(broken.size(), 3u);
    for (const auto& l : broken) EXPECT_LE(l.width, word * 1.2f);

    const Vec2 box{300.0f, 100.0f};
    const auto centred = layout.Place(U"money", box, TextAlignment::Center, true);
    EXPECT_NEAR(centred.front().x, (box.x - word) / 2.0f, 0.01f);
    const auto right = layout.Place(U"money", box, TextAlignment::BottomRight, true);
    EXPECT_NEAR(right.front().x, box.x - word, 0.01f);
    // Bottom alignment puts the top of the single line one line height above the box's lower edge;
    // the baseline lies the font's ascent below that top.
    EXPECT_NEAR(right.front().baseline,
                box.y - fonts.Regular().LineHeight(20.0f) + fonts.Regular().Ascent(20.0f), 0.01f);
    EXPECT_EQ(layout.Place(U"a b", box, TextAlignment::TopLeft, true).size(), 2u);  // spaces are not drawn
}

TEST(IconPainter, PaintsNamedIconsAndLetterTilesForOtherNames) {
    FontSet fonts(FontSet::DefaultList());
    const IconPainter painter(&fonts.Bold());
    // Pixels are rows of four bytes with alpha last, so pixel (x, y) has its alpha at (y * size +
    // x) * 4 + 3.
    auto alphaAt = [](const std::vector<std::uint8_t>& img, int size, int x, int y) {
        return img[static_cast<std::size_t>((y * size + x) * 4 + 3)];
    };
    for (const char* name :
         {"icon_cash", "icon_gem", "icon_bizcoin", "icon_star", "toggle_on", "toggle_off"}) {
        const auto img = painter.Paint(name, 64);
        ASSERT_EQ(img.size(), 64u * 64u * 4u);
        EXPECT_EQ(alphaAt(img, 64, 0, 0), 0) << name;      // transparent corner
        EXPECT_EQ(alphaAt(img, 64, 32, 36), 255) << name;  // solid middle
    }
    EXPECT_NE(painter.Paint("icon_cash", 32), painter.Paint("icon_gem", 32));
    EXPECT_NE(painter.Paint("icon_star", 32), painter.Paint("icon_moon", 32));   // the letters differ
    EXPECT_NE(painter.Paint("toggle_on", 32), painter.Paint("toggle_off", 32));  // a switch's two states
    // The letter comes from what follows the icon_ prefix, in upper case. A digit serves as well,
    // and a name with neither gives a question mark.
    EXPECT_EQ(IconPainter::LetterFor("icon_star"), U'S');
    EXPECT_EQ(IconPainter::LetterFor("9lives"), U'9');
    EXPECT_EQ(IconPainter::LetterFor("__"), U'?');
}

TEST(AtlasPacker, PlacesWithoutOverlapUntilFull) {
    AtlasPacker packer(64, 64, 1);
    std::vector<Rect> placed;
    while (auto r = packer.Place(14, 10)) placed.push_back(*r);
    // Each 14 by 10 rectangle takes 16 by 12 with one pixel of padding on each side: 64 / 16 gives
    // 4 columns and 64 / 12 gives 5 whole rows, leaving 4 pixels unused.
    EXPECT_EQ(placed.size(), 4u * 5u);  // 16 × 12 cells with padding
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].Right(), 64.0f);
        EXPECT_LE(placed[i].Bottom(), 64.0f);
        for (std::size_t j = 0; j < i; ++j) {
            const Rect& a = placed[i];
            const Rect& b = placed[j];
            // Two rectangles are apart as soon as one axis separates them. Touching edges count as
            // apart, hence the inclusive comparisons.
            EXPECT_TRUE(a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y);
        }
    }
    // A width of 70 can never fit a 64 wide page, however empty it is. Clearing then makes room
    // again for the size that was refused when the loop above ended.
    EXPECT_FALSE(packer.Place(70, 1));
    packer.Clear();
    EXPECT_TRUE(packer.Place(14, 10));
}

TEST(PrimitiveMesh, SolidsFitTheirUnitSizeWithOutwardFlatNormals) {
    for (PrimitiveShape s :
         {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Cone,
          PrimitiveShape::Capsule, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
        const std::vector<MeshVertex> v = BuildPrimitive(s, 3.0f);
        ASSERT_FALSE(v.empty());
        ASSERT_EQ(v.size() % 3, 0u);
        // The bounds start inside out so that the first vertex replaces both.
        Vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < v.size(); i += 3) {
            EXPECT_NEAR(glm::length(v[i].normal), 1.0f, 1e-4f);
            EXPECT_EQ(v[i].normal, v[i + 1].normal);  // one normal per facet
            // Front faces wind counter-clockwise (back faces are culled).
            EXPECT_GT(
                glm::dot(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position),
                         v[i].normal),
                0.0f);
            const Vec3 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            // The solids surround the origin, so an outward normal points the same way as the
            // facet's centre. The flat shapes have no inside, and the test does not apply to them.
            if (s != PrimitiveShape::Plane && s != PrimitiveShape::Quad) {
                EXPECT_GT(glm::dot(v[i].normal, centre), 0.0f);
            }
            for (int k = 0; k < 3; ++k)
                lo = glm::min(lo, v[i + k].position), hi = glm::max(hi, v[i + k].position);
        }
        // The length of 3 passed to BuildPrimitive shows only in the capsule's height; the plane
        // is flat and the others stay one unit high.
        const float height = s == PrimitiveShape::Capsule ? 3.0f : s == PrimitiveShape::Plane ? 0.0f : 1.0f;
        EXPECT_NEAR(hi.y - lo.y, height, 1e-4f) << static_cast<int>(s);
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f) << static_cast<int>(s);
    }
    EXPECT_TRUE(BuildPrimitive(PrimitiveShape::None).empty());
}

// Indexed, every solid draws the very same triangles (corners, order and facet light), with far
// fewer vertices to run: a box's faces share their corners, its shadow the eight of the cube.
TEST(PrimitiveMesh, IndexedSolidsDrawTheSameTrianglesFromSharedCorners) {
    for (PrimitiveShape s :
         {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Cone,
          PrimitiveShape::Capsule, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
        const std::vector<MeshVertex> v = BuildPrimitive(s, 3.0f, 4);
        for (bool positionsOnly : {false, true}) {
            const IndexedMesh m = IndexMesh(v, positionsOnly);
            // There is one index for each original corner, in the original order, which lets the
            // loop below compare corner i with index i directly.
            ASSERT_EQ(m.indices.size(), v.size());
            EXPECT_LT(m.vertices.size(), v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                const MeshVertex& w = m.vertices[m.indices[i]];
                EXPECT_NEAR(glm::length(w.position - v[i].position), 0.0f, 1e-5f);
                // Merging by position alone joins corners whose normals differ, so the normal kept
                // is not meaningful and is not compared.
                if (!positionsOnly) {
                    EXPECT_GT(glm::dot(w.normal, v[i].normal), 0.9999f);
                }
            }
        }
    }
    const std::vector<MeshVertex> box = BuildPrimitive(PrimitiveShape::Box);
    // A cube corner meets three faces with different normals, so with normals there are 6 faces
    // times 4 corners, 24 vertices. By position alone the 8 corners remain.
    EXPECT_EQ(IndexMesh(box, false).vertices.size(), 24u);
    EXPECT_EQ(IndexMesh(box, true).vertices.size(), 8u);
}

// The shipped sheet: every name of the picture list is in the index, each picture is opaque in its
// middle and clear in its corner, and the derived greyed and silhouette forms keep its outline.
TEST(PictureSheet, ShippedPicturesMatchTheirListAndDeriveGreyAndSilhouette) {
    const PictureSheet sheet = PictureSheet::LoadDefault();
    ASSERT_FALSE(sheet.Empty());
    std::ifstream list(FindAssetsDir() / "art" / "pictures.tsv");
    std::size_t listed = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The name is the text before the first tab. Without a tab, find returns npos and the
        // whole line is taken.
        const std::string name = line.substr(0, line.find('\t'));
        ++listed;
        const auto img = sheet.Picture(name, 64);
        ASSERT_TRUE(img) << name;
        ASSERT_EQ(img->size(), 64u * 64u * 4u);
        EXPECT_EQ((*img)[3], 0) << name << ": corner";
        std::size_t opaque = 0;
        // Counts pixels with alpha above 200. The check below asks for more than 64 * 64 / 20 =
        // 204 of them, about a twentieth of the picture.
        for (std::size_t i = 3; i < img->size(); i += 4) opaque += (*img)[i] > 200;
        EXPECT_GT(opaque, 64u * 64u / 20) << name << ": (almost) empty";
    }
    // The loop proved that each listed name is in the sheet; equal counts also catch pictures in
    // the sheet that the list does not mention.
    EXPECT_EQ(listed, sheet.Count());

    const auto coin = *sheet.Picture("icon_cash", 32), grey = *sheet.Picture("icon_cash_grey", 32),
               shape = *sheet.Picture("icon_cash_silhouette", 32);
    for (std::size_t i = 0; i < coin.size(); i += 4) {
        ASSERT_EQ(grey[i + 3], coin[i + 3]);
        ASSERT_EQ(shape[i + 3], coin[i + 3]);
        // Colour is compared only where something shows, since a fully transparent pixel may hold
        // any colour.
        if (grey[i + 3] > 0) {
            ASSERT_TRUE(grey[i] == grey[i + 1] && grey[i + 1] == grey[i + 2]);
        }
    }
    EXPECT_FALSE(sheet.Picture("icon_no_such_thing", 32));
    // The derived suffix alone must not make a name known: the picture it is derived from has to
    // exist.
    EXPECT_FALSE(sheet.Has("icon_no_such_thing_grey"));

    // A painter given the sheet draws the picture; without it, the painted stand-in.
    FontSet fonts(FontSet::DefaultList());
    EXPECT_EQ(IconPainter(&fonts.Bold(), &sheet).Paint("icon_nora", 32), *sheet.Picture("icon_nora", 32));
    EXPECT_NE(IconPainter(&fonts.Bold()).Paint("icon_nora", 32), *sheet.Picture("icon_nora", 32));
}

// Every face of the shipped catalogue draws a picture of the sheet, not the lettered stand-in.
TEST(PictureSheet, HoldsThePictureOfEveryShippedFace) {
    const PictureSheet sheet = PictureSheet::LoadDefault();
    const SpriteScriptableWrapper faces =
        FaceCatalogue::LoadFile(FindAssetsDir() / "tilematch" / "faces.json");
    ASSERT_FALSE(faces.sprites.empty());
    for (const auto* list : {&faces.sprites, &faces.specialSprites})
        for (const FaceSprite& face : *list) EXPECT_TRUE(sheet.Has(face.PictureName())) << face.name;
}

TEST(PictureSheet, UnreadableFilesGiveAnEmptySheetNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "lw_pictures_test";
    std::filesystem::create_directories(dir);
    // The capture has to exist before the loads, as it is what the error message is looked up in
    // afterwards.
    LogCapture capture;
    EXPECT_TRUE(PictureSheet::Load(dir / "absent").Empty());
    // The index is well formed while the image is not, so the failure has to come from the image.
    // Each temporary stream is closed at the end of its statement, so both files are complete
    // before Load reads them.
    std::ofstream(dir / "pictures.json") << R"({"cell": 128, "pictures": {"a": [0, 0]}})";
    std::ofstream(dir / "pictures.png") << "not a png";
    EXPECT_TRUE(PictureSheet::Load(dir).Empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "pictures.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lw::test
