#pragma once

#include "platform/core/Canvas.h"
#include "platform/core/ContentArea.h"
#include "platform/core/Folder.h"
#include "platform/sdl/PictureWorker.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora::sdl {

// Images and fonts from the resource folder: the sizes the display tree lays
// itself out with, and the decoded pixels and opened fonts the canvas draws with.
class SdlMedia final : public Assets {
public:
    explicit SdlMedia(const Folder& resources);
    ~SdlMedia() override;

    std::optional<Size> imageSize(std::string_view path) override;
    Size measureText(std::string_view text, const TextStyle& style) override;
    TextInk measureInk(std::string_view text, const TextStyle& style) override;
    // How far below a text's top its first baseline lies, in content units, as
    // the layout measures it; 0 when no font serves the style.
    float measuredBaseline(const TextStyle& style);

    // Whether a variant's file ships and has not been set aside: a file that
    // cannot be read or decoded, or whose picture is past the bound, is then
    // passed over as a missing one would be, and another size drawn.
    bool canDraw(const std::string& file);
    // Says once, with its path, that no variant of a picture ships, or that
    // none that ships can be drawn.
    void reportMissingImage(const std::string& path);
    // The variant of a picture to decode for drawing it at `pixelsPerUnit`:
    // the one the density asks for, else the nearest that ships and whose
    // header can be read, passing over what is set aside. The canvas scales it
    // once to the size it is drawn at. Nothing when no variant can be drawn.
    std::optional<ImageVariant> variantToDraw(const std::string& path, float pixelsPerUnit);
    // Decodes an image file (a variant's own name); null, with a line in the
    // log, when it cannot be read or decoded or is past the bound, and then it
    // is set aside. A file decoded ahead is taken as it is.
    SurfacePtr decode(const std::string& file);
    // Starts decoding these image files on the worker while the window opens,
    // so the first frame finds them ready.
    void decodeAhead(std::vector<std::string> files);
    // Decodes ahead, on the worker, the variants that these pictures will be
    // drawn from at the density the canvas last set.
    void prefetch(std::span<const PictureAhead> pictures) override;
    // Lets go of what was decoded ahead and never asked for.
    void dropDecodedAhead();
    // Returns once the worker has decoded all that it was asked for, so a test
    // that draws next knows what is ready; the app never waits for it.
    void waitForDecodingAhead() { m_worker.waitUntilIdle(); }
    const PictureWorker& worker() const { return m_worker; }
    // The canvas's pixels per content unit, which turn a prefetch's size into pixels.
    void setPixelsPerUnit(float scale) { m_pixelsPerUnit = scale; }
    // The font a text asks for, at a pixel size; null when no shipped font serves.
    // It stays open at least until kMaxOpenFonts - 1 other fonts have been asked for.
    TTF_Font* font(const std::string& requested, int pixelSize);
    // Renders a text at a pixel size; wraps at `wrapPixels` when it is above 0.
    SurfacePtr renderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapPixels);

    // The font table: the name a screen asks for, and the shipped file that serves it.
    static constexpr const char* kFontTable = "Fonts/fonts.tsv";
    // Lines of a text are this many times its size apart.
    static constexpr float kLineHeight = 1.2f;

    // Measured texts remembered; past this many the memory starts again.
    static constexpr std::size_t kMaxMeasuredTexts = 1024;
    // Fonts kept open: each file at each pixel size is a font of its own,
    // with its own copy of the file's shaping tables, about 100 KiB, and the
    // screens ask for some fifty sizes in all. Past this many the one asked
    // for longest ago is closed, and opened again if a text needs it; texts
    // are measured and set once and then kept, so that is when a screen
    // comes back, a few dozen times in a tour of every screen.
    static constexpr std::size_t kMaxOpenFonts = 16;

    // How many fonts are open now, and how many were opened in all, for tests.
    std::size_t openFonts() const { return m_fonts.size(); }
    std::size_t fontsOpened() const { return m_fontsOpened; }

private:
    // A text broken into lines at a pixel size, measured from the font's
    // metrics: the box that rendering it would fill.
    struct TextBlock {
        TTF_Font* font = nullptr;
        std::vector<std::string> lines;
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    std::optional<TextBlock> layOut(std::string_view text, const TextStyle& style, int pixelSize, int wrapPixels);
    static std::vector<std::string> breakLines(TTF_Font* font, std::string_view text, int wrapPixels, bool balanced);
    static std::vector<std::string> wrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels);
    static std::vector<std::string> balanceParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels);
    bool fileExists(const std::string& file);
    // An image file's size in pixels, read from its header where it has one.
    std::optional<std::pair<int, int>> pixelSize(const std::string& file);
    // The same, remembered: choosing a variant by its pixels reads each header once.
    std::optional<std::pair<int, int>> variantPixels(const std::string& file);
    void loadFontTable();
    void logOnce(const std::string& key, const std::string& message);
    void setAside(const std::string& file, const std::string& key, const std::string& message);

    const Folder& m_resources;
    std::map<std::string, bool> m_exists;
    std::set<std::string> m_setAside;
    std::map<std::string, std::optional<Size>, std::less<>> m_imageSizes;
    std::map<std::string, std::optional<std::pair<int, int>>> m_variantPixels;
    std::map<std::string, Size> m_textSizes;
    std::map<std::string, TextInk> m_textInks;
    bool m_fontTableLoaded = false;
    std::map<std::string, std::string> m_fontFiles;
    std::string m_fallbackFont;
    // Fonts of a folder that SDL cannot stream from (a stand-in) are read whole and kept.
    std::map<std::string, std::string> m_fontBytes;
    struct OpenFont {
        FontPtr font;
        std::uint64_t lastAsked = 0;
    };
    std::map<std::pair<std::string, int>, OpenFont> m_fonts;
    std::uint64_t m_fontsAsked = 0;
    std::size_t m_fontsOpened = 0;
    std::set<std::string> m_logged;
    float m_pixelsPerUnit = 0;
    // Last, so it stops before what its decoder reads goes.
    PictureWorker m_worker;
};

}
