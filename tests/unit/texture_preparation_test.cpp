// Preparing the texture images off the GL's thread: the requests, what each
// becomes (upright, depth, luminance, ready normal maps, reasons in the log),
// and the thread's hand-over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/viewer_state.h"
#include "assets/cone_map.h"
#include "assets/cone_texture.h"
#include "assets/flip_rows.h"
#include "assets/normal_map.h"
#include "assets/texture_preload.h"
#include "assets/texture_preparation.h"
#include "platform/image_decode.h"
#include "platform/png_write.h"
#include "platform/resources.h"
#include "tests/jpeg_files.h"

namespace {

namespace fs = std::filesystem;

const std::string RESOURCES = std::string(BUILT_RESOURCES) + "/";

// Set by set, colour, detail and height, each with its set's height scale.
TEST(TexturePreparation, RequestsFollowTheLoadingOrder) {
    const std::vector<ImageRequest> requests = textureSetRequests(TextureSetList(), "/data/");
    ASSERT_EQ(requests.size(), 9u);
    // Spelled out on purpose, to check the table's order as well.
    const char *names[] = {"brick",    "brick_detail",    "brick_height",
                           "rockwall", "rockwall_detail", "rockwall_height",
                           "roots",    "roots_detail",    "roots_height"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(requests[i].name, names[i]);
        EXPECT_EQ(requests[i].path, std::string("/data/") + names[i] + ".png");
        EXPECT_EQ(requests[i].role, i % 3);
        EXPECT_EQ(requests[i].set, i / 3);
        EXPECT_EQ(requests[i].source, ImageSource::Resource);
        EXPECT_EQ(requests[i].heightScale, TEXTURE_SETS[i / 3].heightScale);
    }
}

// The user's set comes after the built-in ones, its files by their paths as
// given, a neutral image for the detail not given, the height image with the
// set's options; one image is its own height image, by its luminance.
TEST(TexturePreparation, TheUsersFilesFollowTheBuiltInSets) {
    ViewerState state;
    addUserTextureSet(state, {"stones", "maps/stones.jpg", "../stones_height.png", "", 3.0f, true,
                              "n.png", NormalY::Down});
    std::vector<ImageRequest> requests = textureSetRequests(state.textureSets, "/data/");
    ASSERT_EQ(requests.size(), 12u);
    const struct {
        const char *path;
        ImageSource source;
    } expected[] = {{"maps/stones.jpg", ImageSource::File},
                    {"", ImageSource::Neutral},
                    {"../stones_height.png", ImageSource::File}};
    for (int role = 0; role < TEXTURE_ROLE_COUNT; ++role) {
        const ImageRequest &request = requests[9 + role];
        SCOPED_TRACE(expected[role].path);
        EXPECT_EQ(request.path, expected[role].path);
        EXPECT_EQ(request.source, expected[role].source);
        EXPECT_EQ(request.role, role);
        EXPECT_EQ(request.set, USER_TEXTURE_SET);
        EXPECT_EQ(request.heightScale, 3.0f);
    }
    const HeightOptions &height = requests[9 + TEXTURE_HEIGHT].height;
    EXPECT_FALSE(height.fromLuminance);
    EXPECT_TRUE(height.depth);
    EXPECT_EQ(height.normalMapPath, "n.png");
    EXPECT_EQ(height.normalY, NormalY::Down);
    EXPECT_EQ(requests[9 + TEXTURE_COLOUR].height.normalMapPath, "") << "only the height's";

    addUserTextureSet(state, {"photo", "photo.jpg", "", "", 8.0f, false, "", NormalY::Up});
    requests = textureSetRequests(state.textureSets, "/data/");
    EXPECT_EQ(requests[9 + TEXTURE_HEIGHT].path, "photo.jpg");
    EXPECT_TRUE(requests[9 + TEXTURE_HEIGHT].height.fromLuminance);
}

std::uint64_t fnv1a(const std::vector<unsigned char> &bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The built-in sets' normal maps, byte for byte as the viewer has always made
// them: their hashes were taken before heights were read at 16 bits.
TEST(TexturePreparation, BuiltInNormalMapsAreTheSameAsEver) {
    const struct {
        const char *name;
        float scale;
        std::uint64_t hash;
    } cases[] = {
        {"brick_height", 8.0f, 0xddd790b08b0f10feull},
        {"rockwall_height", 8.0f, 0xb1a829cdd18ccb9aull},
        {"roots_height", 8.0f, 0xbe471173b5c07c74ull},
        {"brick_height", 2.5f, 0x808a603fbc521ea0ull},
        {"roots_height", 2.5f, 0xed7dbb53f2fbeb45ull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PreparedImage prepared = prepareImage(
            imageRequest(RESOURCES, {ImageSource::Resource, c.name}, TEXTURE_HEIGHT, c.scale));
        ASSERT_TRUE(prepared.texels);
        EXPECT_EQ(fnv1a(prepared.texels->pixels), c.hash);
        EXPECT_EQ(prepared.log, std::vector<std::string>());
    }
}

TEST(TexturePreparation, ResourcesBecomeTheirRolesTexelsAsTheyAre) {
    const std::optional<Bitmap> colour = decodeImageFile(RESOURCES + "brick.png").bitmap;
    const std::optional<Bitmap> height = decodeImageFile(RESOURCES + "roots_height.png").bitmap;
    ASSERT_TRUE(colour && height);

    const PreparedImage asColour = prepareImage(
        imageRequest(RESOURCES, {ImageSource::Resource, "brick"}, TEXTURE_COLOUR, 8.0f));
    ASSERT_TRUE(asColour.texels);
    EXPECT_EQ(asColour.texels->samplesPerPixel, colour->samplesPerPixel);
    EXPECT_EQ(asColour.texels->pixels, colour->pixels);

    // A height image becomes its normal map and its height samples; with the
    // cones to come later, the samples' cones are 0 and the heights come
    // along, whose cones are those the samples would have had.
    const ImageRequest heightRequest =
        imageRequest(RESOURCES, {ImageSource::Resource, "roots_height"}, TEXTURE_HEIGHT, 5.0f);
    const PreparedImage asHeight = prepareImage(heightRequest);
    ASSERT_TRUE(asHeight.texels);
    EXPECT_EQ(asHeight.texels->pixels,
              computeNormalMapTexels(height->pixels.data(), height->samplesPerPixel, height->width,
                                     height->height, 5.0f));
    const std::vector<Bitmap> cones =
        *buildConeLevels(*heightFieldOf(*height, HeightFrom::FirstSample));
    ASSERT_EQ(asHeight.heightSamples.size(), cones.size());
    EXPECT_EQ(asHeight.heightSamples.front().pixels, cones.front().pixels);
    EXPECT_FALSE(asHeight.heights);

    const PreparedImage later = prepareImage(heightRequest, {}, Cones::Later);
    ASSERT_TRUE(later.texels && later.heights);
    EXPECT_EQ(later.texels->pixels, asHeight.texels->pixels);
    ASSERT_EQ(later.heightSamples.size(), cones.size());
    for (std::size_t level = 0; level < cones.size(); ++level) {
        for (std::size_t texel = 0; texel < cones[level].pixels.size(); texel += 2) {
            ASSERT_EQ(later.heightSamples[level].pixels[texel], 0);
            ASSERT_EQ(later.heightSamples[level].pixels[texel + 1], cones[level].pixels[texel + 1]);
        }
    }
    EXPECT_EQ(buildConeLevels(*later.heights)->front().pixels, cones.front().pixels);

    // The detail of a set without one adds nothing: mid grey.
    const PreparedImage neutral =
        prepareImage(imageRequest(RESOURCES, {ImageSource::Neutral, ""}, TEXTURE_DETAIL, 8.0f));
    ASSERT_TRUE(neutral.texels);
    EXPECT_EQ(neutral.texels->pixels, std::vector<unsigned char>{128});
}

// A folder of the test's own files.
class UserFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("preparation-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string &name, const Bitmap &image) const {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(writePngFile(path, image));
        return path;
    }

    PreparedImage prepare(const std::string &path, TextureRole role, HeightOptions height = {},
                          float scale = 8.0f) const {
        return prepareImage(
            imageRequest("", {ImageSource::File, path.c_str()}, role, scale, height));
    }

    fs::path folder;
};

Bitmap pattern(int width, int height, int samples) {
    Bitmap image{width, height, samples, {}};
    for (int i = 0; i < width * height * samples; ++i)
        image.pixels.push_back(static_cast<unsigned char>((i * 53 + 17) % 256));
    return image;
}

Bitmap sixteenBit(const Bitmap &eight, int extra) {
    Bitmap wide{eight.width, eight.height, eight.samplesPerPixel, {}, 16};
    for (unsigned char sample : eight.pixels) {
        const std::uint16_t value = static_cast<std::uint16_t>(sample * 257 ^ extra);
        const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
        wide.pixels.insert(wide.pixels.end(), bytes, bytes + 2);
    }
    return wide;
}

Bitmap negated(Bitmap image) {
    if (image.bitsPerSample == 16) {
        for (std::size_t i = 0; i < image.pixels.size(); i += 2) {
            std::uint16_t value;
            std::memcpy(&value, &image.pixels[i], 2);
            value = static_cast<std::uint16_t>(65535 - value);
            std::memcpy(&image.pixels[i], &value, 2);
        }
        return image;
    }
    for (unsigned char &sample : image.pixels)
        sample = static_cast<unsigned char>(255 - sample);
    return image;
}

std::vector<unsigned char> normalMapOf(Bitmap image, HeightFrom from = HeightFrom::FirstSample,
                                       float scale = 8.0f) {
    return buildNormalMap(*heightFieldOf(image, from), scale)->pixels;
}

// The user's files are turned upright: their first row goes to the top of
// the texture (t = 1), the last one texture row 0; normals are computed after.
TEST_F(UserFiles, AreTurnedUprightBeforeAnythingElse) {
    const Bitmap colour = pattern(5, 4, 3);
    const Bitmap heights = pattern(6, 5, 1);
    Bitmap upright = colour;
    flipRows(upright);
    const PreparedImage asColour = prepare(write("colour.png", colour), TEXTURE_COLOUR);
    ASSERT_TRUE(asColour.texels);
    EXPECT_EQ(asColour.texels->pixels, upright.pixels);

    Bitmap uprightHeights = heights;
    flipRows(uprightHeights);
    const PreparedImage asHeight = prepare(write("height.png", heights), TEXTURE_HEIGHT);
    ASSERT_TRUE(asHeight.texels);
    EXPECT_EQ(asHeight.texels->pixels, normalMapOf(uprightHeights));
}

// 16-bit heights keep their precision; --depth gives what the negated image
// gives, at either depth.
TEST_F(UserFiles, SixteenBitAndDepthHeights) {
    const Bitmap eight = pattern(7, 6, 1);
    const Bitmap wide = sixteenBit(eight, 0x5A);
    for (const Bitmap &image : {eight, wide}) {
        SCOPED_TRACE(image.bitsPerSample);
        Bitmap upright = image;
        flipRows(upright);
        const PreparedImage plain = prepare(write("h.png", image), TEXTURE_HEIGHT, {}, 30.0f);
        ASSERT_TRUE(plain.texels);
        EXPECT_EQ(plain.texels->pixels, normalMapOf(upright, HeightFrom::FirstSample, 30.0f));

        HeightOptions depth;
        depth.depth = true;
        const PreparedImage asDepth = prepare(write("d.png", image), TEXTURE_HEIGHT, depth, 30.0f);
        const PreparedImage inverted =
            prepare(write("inverted.png", negated(image)), TEXTURE_HEIGHT, {}, 30.0f);
        ASSERT_TRUE(asDepth.texels && inverted.texels);
        EXPECT_EQ(asDepth.texels->pixels, inverted.texels->pixels);
        EXPECT_NE(asDepth.texels->pixels, plain.texels->pixels);
        // The height samples take the same heights: inverted for a depth map.
        EXPECT_EQ(asDepth.heightSamples.front().pixels, inverted.heightSamples.front().pixels);
    }
    // The 16-bit image's extra low bits show in the normals.
    EXPECT_NE(prepare(write("8.png", eight), TEXTURE_HEIGHT).texels->pixels,
              prepare(write("16.png", wide), TEXTURE_HEIGHT).texels->pixels);
}

// One image as its own height image: its luminance, 0.299 R + 0.587 G + 0.114 B.
TEST_F(UserFiles, OneImageGivesItsLuminanceAsHeights) {
    const Bitmap colours{3, 1, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}};
    HeightOptions luminance;
    luminance.fromLuminance = true;
    const PreparedImage prepared = prepare(write("photo.png", colours), TEXTURE_HEIGHT, luminance);
    ASSERT_TRUE(prepared.texels);
    const unsigned char alphas[] = {prepared.texels->pixels[3], prepared.texels->pixels[7],
                                    prepared.texels->pixels[11]};
    EXPECT_EQ(alphas[0], 76);  // 0.299 x 255
    EXPECT_EQ(alphas[1], 150); // 0.587 x 255
    EXPECT_EQ(alphas[2], 29);  // 0.114 x 255
}

// A ready normal map's RGB replaces the derived normals, upright like every
// file, green turned over for "down"; alpha stays the height. Another size is
// scaled to the height image's, and the log says so.
TEST_F(UserFiles, AReadyNormalMapGivesTheNormals) {
    const Bitmap heights = pattern(6, 4, 1);
    const Bitmap normals = pattern(6, 4, 3);
    Bitmap uprightNormals = normals;
    flipRows(uprightNormals);
    const std::string heightPath = write("h.png", heights);
    HeightOptions ready;
    const std::string normalsPath = write("n.png", normals);
    ready.normalMapPath = normalsPath.c_str();
    const std::vector<unsigned char> derived = prepare(heightPath, TEXTURE_HEIGHT).texels->pixels;

    for (NormalY y : {NormalY::Up, NormalY::Down}) {
        ready.normalY = y;
        const PreparedImage prepared = prepare(heightPath, TEXTURE_HEIGHT, ready);
        ASSERT_TRUE(prepared.texels);
        EXPECT_EQ(prepared.log, std::vector<std::string>());
        for (int pixel = 0; pixel < 24; ++pixel) {
            const unsigned char *texel = &prepared.texels->pixels[pixel * 4];
            const unsigned char *normal = &uprightNormals.pixels[pixel * 3];
            EXPECT_EQ(texel[0], normal[0]);
            EXPECT_EQ(texel[1], y == NormalY::Up ? normal[1] : 255 - normal[1]);
            EXPECT_EQ(texel[2], normal[2]);
            EXPECT_EQ(texel[3], derived[pixel * 4 + 3]);
        }
    }

    ready.normalY = NormalY::Up;
    const std::string small =
        write("small.png", Bitmap{3, 2, 3, std::vector<unsigned char>(18, 200)});
    ready.normalMapPath = small.c_str();
    const PreparedImage scaled = prepare(heightPath, TEXTURE_HEIGHT, ready);
    ASSERT_TRUE(scaled.texels);
    EXPECT_EQ(scaled.log,
              std::vector<std::string>{
                  small + ": normal map scaled from 3 x 2 to the height image's 6 x 4"});
    EXPECT_EQ(scaled.texels->pixels[0], 200);

    // One that cannot be used is logged; the derived normals stay.
    for (const std::string &bad :
         {write("grey.png", pattern(6, 4, 1)), (folder / "missing.png").string()}) {
        ready.normalMapPath = bad.c_str();
        const PreparedImage fallback = prepare(heightPath, TEXTURE_HEIGHT, ready);
        ASSERT_TRUE(fallback.texels);
        EXPECT_EQ(fallback.texels->pixels, derived);
        ASSERT_EQ(fallback.log.size(), 2u);
        EXPECT_EQ(fallback.log[0], "Error loading " + bad + " texture");
    }
}

// A ready map whose green runs against the height image's slopes is told,
// in the log and for the window, with the --normal-y that would turn it
// round; one read the right way round is not.
TEST_F(UserFiles, AReadyNormalMapReadTheWrongWayUpIsTold) {
    Bitmap heights{32, 32, 1, {}};
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column)
            heights.pixels.push_back(static_cast<unsigned char>((row * 7 + column * 3) % 200));
    const std::string heightPath = write("h.png", heights);
    // The viewer's own map of the heights, as a file: RGB, its rows as stored.
    Bitmap own = *prepare(heightPath, TEXTURE_HEIGHT).texels;
    flipRows(own);
    Bitmap rgb{own.width, own.height, 3, {}};
    for (std::size_t texel = 0; texel < own.pixels.size(); texel += 4)
        rgb.pixels.insert(rgb.pixels.end(), &own.pixels[texel], &own.pixels[texel] + 3);
    const std::string openGL = write("n_gl.png", rgb);
    for (std::size_t green = 1; green < rgb.pixels.size(); green += 3)
        rgb.pixels[green] = static_cast<unsigned char>(255 - rgb.pixels[green]);
    const std::string directX = write("n_dx.png", rgb);

    const struct {
        const std::string &map;
        NormalY normalY;
        std::string told;
    } cases[] = {
        {openGL, NormalY::Up, ""},
        {directX, NormalY::Down, ""},
        {directX, NormalY::Up,
         directX + ": its green seems to point the other way from the height image's slopes; "
                   "try --normal-y down"},
        {openGL, NormalY::Down,
         openGL + ": its green seems to point the other way from the height image's slopes; "
                  "try --normal-y up"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        HeightOptions ready;
        ready.normalMapPath = c.map.c_str();
        ready.normalY = c.normalY;
        const PreparedImage prepared = prepare(heightPath, TEXTURE_HEIGHT, ready);
        ASSERT_TRUE(prepared.texels);
        const std::vector<std::string> told =
            c.told.empty() ? std::vector<std::string>() : std::vector<std::string>{c.told};
        EXPECT_EQ(prepared.log, told);
        EXPECT_EQ(prepared.windowLines, told);
    }
}

// A file that cannot be loaded gets the usual line and then the reason.
TEST_F(UserFiles, ThatCannotBeLoadedGiveTheirLineAndTheReason) {
    const std::string jpeg = encodeJpeg(pattern(16, 16, 3), JpegKind::Baseline);
    const std::string huge = withFrameSize(jpeg, 60000, 60000);
    const std::string fifo = (folder / "fifo.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(writeBytes((folder / "truncated.jpg").string(), jpeg.substr(0, jpeg.size() / 2)));
    ASSERT_TRUE(writeBytes((folder / "huge.jpg").string(), huge));
    ASSERT_TRUE(writeBytes((folder / "text.jpg").string(), "not an image\n"));
    fs::create_directory(folder / "folder.jpg");
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"missing.jpg", "not found"},
        {"folder.jpg", "not a regular file"},
        {"fifo.jpg", "not a regular file"},
        {"text.jpg", "not a PNG or JPEG image"},
        {"truncated.jpg", "truncated or corrupt"},
        {"huge.jpg", "sides over 8192 pixels"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (folder / c.file).string();
        for (TextureRole role : {TEXTURE_COLOUR, TEXTURE_HEIGHT}) {
            const PreparedImage prepared = prepare(path, role);
            EXPECT_FALSE(prepared.texels);
            EXPECT_EQ(prepared.log, (std::vector<std::string>{"Error loading " + path + " texture",
                                                              path + ": " + c.reason}));
        }
    }
}

// One image given alone is read as the colour and as the height: what is
// said of it (it cannot be loaded; the decoder recovered from damage in it,
// and it is used) is logged once, not once per role.
TEST_F(UserFiles, OneFileReadInTwoRolesIsLoggedOnce) {
    const std::string damaged = (folder / "damaged.jpg").string();
    ASSERT_TRUE(writeBytes(
        damaged, withRestartMarkerOutOfOrder(encodeJpeg(pattern(64, 64, 3), JpegKind::Restarts))));
    const std::string missing = (folder / "missing.jpg").string();
    const struct {
        std::string path;
        std::vector<std::string> lines;
        bool used;
    } cases[] = {
        {missing, {"Error loading " + missing + " texture", missing + ": not found"}, false},
        {damaged,
         {damaged + ": decoded in spite of a warning: Corrupt JPEG data: found marker 0xd5 "
                    "instead of RST1"},
         true},
    };
    HeightOptions luminance;
    luminance.fromLuminance = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const std::vector<PreparedImage> prepared = prepareImages(
            {imageRequest("", {ImageSource::File, c.path.c_str()}, TEXTURE_COLOUR, 8.0f),
             imageRequest("", {ImageSource::File, c.path.c_str()}, TEXTURE_HEIGHT, 8.0f,
                          luminance)});
        ASSERT_EQ(prepared.size(), 2u);
        EXPECT_EQ(prepared[0].log, c.lines);
        EXPECT_TRUE(prepared[1].log.empty());
        EXPECT_EQ(prepared[0].texels.has_value(), c.used);
        EXPECT_EQ(prepared[1].texels.has_value(), c.used);
    }
}

bool sameImages(const std::vector<PreparedImage> &a, const std::vector<PreparedImage> &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].request.path != b[i].request.path || !a[i].texels || !b[i].texels ||
            a[i].texels->pixels != b[i].texels->pixels)
            return false;
    }
    return true;
}

// The thread finds the resource folder as the loading does, and hands over
// what the loading would have made: the images for the first frame, then
// each set's cones.
TEST(TexturePreload, TheThreadMakesWhatTheLoadingWouldHave) {
    startPreparingTextureSets(viewer.textureSets);
    const std::vector<PreparedImage> threaded = takeStartTextureImages(viewer.textureSets);
    EXPECT_TRUE(takeReadyTextureImages().empty());
    const std::vector<PreparedImage> here =
        prepareImages(textureSetRequests(viewer.textureSets, RESOURCES));
    EXPECT_TRUE(sameImages(threaded, here));

    std::vector<PreparedCones> cones;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (cones.size() < TEXTURE_SET_COUNT && std::chrono::steady_clock::now() < deadline) {
        for (PreparedCones &set : takeReadyConeLevels())
            cones.push_back(std::move(set));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    abandonPreparedTextureSets();
    ASSERT_EQ(cones.size(), static_cast<std::size_t>(TEXTURE_SET_COUNT));
    for (int set = 0; set < TEXTURE_SET_COUNT; ++set) {
        EXPECT_EQ(cones[set].set, set);
        EXPECT_EQ(cones[set].levels.front().pixels,
                  here[set * TEXTURE_ROLE_COUNT + TEXTURE_HEIGHT].heightSamples.front().pixels);
    }
}

// The images before a large one are there for the first frame; the large
// one and those after it come later, from the thread, a large height image
// with its cones (of a flat field: the widest kept).
TEST_F(UserFiles, ALargeSetComesAfterTheStart) {
    const Bitmap big{1100, 1000, 1, std::vector<unsigned char>(1100 * 1000, 77)};
    const ViewerState before = viewer;
    addUserTextureSet(viewer, {"big", write("big.png", big), "", "", 8.0f, false, "", NormalY::Up});
    startPreparingTextureSets(viewer.textureSets);
    // The built-in sets at least; whatever else the thread finished while
    // the start was being woken comes along.
    std::vector<PreparedImage> images = takeStartTextureImages(viewer.textureSets);
    ASSERT_GE(images.size(), 9u);
    EXPECT_EQ(images[8].request.set, TEXTURE_SET_COUNT - 1);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (images.size() < 12 && std::chrono::steady_clock::now() < deadline) {
        for (PreparedImage &image : takeReadyTextureImages())
            images.push_back(std::move(image));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    abandonPreparedTextureSets();
    viewer = before;
    ASSERT_EQ(images.size(), 12u);
    for (std::size_t i = 9; i < images.size(); ++i) {
        EXPECT_EQ(images[i].request.set, USER_TEXTURE_SET);
        EXPECT_TRUE(images[i].texels);
    }
    const PreparedImage &height = images[9 + TEXTURE_HEIGHT];
    ASSERT_FALSE(height.heightSamples.empty());
    EXPECT_EQ(height.heightSamples.front().pixels[0],
              encodeConeRatio(static_cast<float>(coneReach(1100, 1000))));
}

} // namespace
