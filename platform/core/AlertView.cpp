#include "platform/core/AlertView.h"

#include "platform/core/Canvas.h"
#include "platform/core/Log.h"
#include "platform/core/Panel.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr float kDimOpacity = 0.5f;

// Units of the drawing area, which is 320 high and 427 to 640 wide.
constexpr float kMaxWidth = 340;
constexpr float kMargin = 16;
constexpr float kPad = 12;
constexpr float kTitleGap = 6;
// A button's lip, when its look has one, is part of its height.
constexpr float kButtonHeight = 32;
constexpr float kButtonGap = 8;
constexpr float kLabelRoom = 10;
constexpr float kSmallestText = 7;
constexpr float kShrinkStep = 0.9f;
constexpr const char* kEllipsis = "\u2026";


// The longest run of the text's first words that, with an ellipsis, is no
// taller than `height`.
std::string cutToFit(const std::string& text, const TextStyle& style, float height, Assets& assets)
{
    if (text.empty() || assets.measureText(text, style).height <= height)
        return text;
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        ends.push_back(at);
    auto cut = [&](std::size_t words) { return words == 0 ? std::string(kEllipsis) : text.substr(0, ends[words - 1]) + kEllipsis; };
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        std::size_t middle = (low + high + 1) / 2;
        if (assets.measureText(cut(middle), style).height <= height)
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

std::vector<std::string> buttonLabels(const Alert& alert)
{
    std::vector<std::string> labels = alert.buttons;
    if (labels.size() > static_cast<std::size_t>(AlertView::kMaxButtons)) {
        log::debug("alert", "\"" + alert.title + "\" has " + std::to_string(labels.size()) + " buttons; showing the first three");
        labels.resize(AlertView::kMaxButtons);
    }
    return labels;
}

}

// Where the alert's parts go and how large its texts are set, all worked out
// before anything is added.
struct AlertView::Layout {
    Layout(const Alert& alert, const std::vector<std::string>& labels, Size area, Assets& assets, const AlertLook& look);

    std::vector<float> labelWidths;
    TextStyle label;
    TextStyle title;
    TextStyle message;
    std::string titleText;
    std::string messageText;
    bool sideBySide = true;
    float width = 0;
    float buttonWidth = 0;
    float buttonsHeight = 0;
    float titleHeight = 0;
    float messageHeight = 0;
    float height = 0;
    float left = 0;
    float top = 0;
    // The panel's strip across its top, and its edge at the foot.
    float head = 0;
    float foot = 0;

private:
    void arrangeButtons(float widest);
    void setWidth(float panelWidth);
    void fitTexts(const Alert& alert, float widest, float areaHeight);
    void place(Size area);
    float tall(const std::string& text, const TextStyle& style) const;
    // Everything of the panel's height but its texts and buttons.
    float chrome() const { return head + 3 * kPad + kTitleGap + foot; }

    Assets& m_assets;
    float m_count;
};

AlertView::Layout::Layout(const Alert& alert, const std::vector<std::string>& labels, Size area, Assets& assets, const AlertLook& look)
    : label { std::string(look.label.font), look.label.size, 0, TextAlign::Center, look.buttonLabel }
    , title { std::string(look.title.font), look.title.size, 0, TextAlign::Center, look.ink }
    // Balanced, so a message one word too long for a line ends on more than that word.
    , message { std::string(look.message.font), look.message.size, 0, TextAlign::Center, look.ink, true }
    , head(look.panel.headHeight())
    , foot(look.panel.edgeWidth)
    , m_assets(assets)
    , m_count(static_cast<float>(labels.size()))
{
    for (const auto& text : labels)
        labelWidths.push_back(m_assets.measureText(text, label).width);
    float widest = area.width - 2 * kMargin;
    arrangeButtons(widest);
    fitTexts(alert, widest, area.height);
    place(area);
}

// Buttons side by side, in equal shares of the row, when the widest label
// fits its share with room to spare; the panel widens for that as far as the
// area allows. Else they are stacked at the panel's width, and a label too
// wide even then is set smaller.
void AlertView::Layout::arrangeButtons(float widest)
{
    float widestLabel = *std::max_element(labelWidths.begin(), labelWidths.end());
    float rowNeeds = m_count * (widestLabel + 2 * kLabelRoom) + (m_count - 1) * kButtonGap + 2 * kPad;
    sideBySide = rowNeeds <= widest;
    buttonsHeight = sideBySide ? kButtonHeight : m_count * kButtonHeight + (m_count - 1) * kButtonGap;
    setWidth(std::min(sideBySide ? std::max(kMaxWidth, rowNeeds) : kMaxWidth, widest));
}

void AlertView::Layout::setWidth(float panelWidth)
{
    width = panelWidth;
    float inner = width - 2 * kPad;
    buttonWidth = sideBySide ? (inner - (m_count - 1) * kButtonGap) / m_count : inner;
    title.width = inner;
    message.width = inner;
}

// Texts too tall for the area first get the area's whole width, then are
// set smaller step by step, and as a last resort are cut short.
void AlertView::Layout::fitTexts(const Alert& alert, float widest, float areaHeight)
{
    titleText = alert.title;
    messageText = alert.message;
    float textRoom = areaHeight - 2 * kMargin - chrome() - buttonsHeight;
    auto fits = [&] { return tall(titleText, title) + tall(messageText, message) <= textRoom; };
    if (!fits())
        setWidth(widest);
    while (!fits() && message.size * kShrinkStep >= kSmallestText) {
        message.size *= kShrinkStep;
        title.size = std::max(title.size * kShrinkStep, kSmallestText);
    }
    if (!fits()) {
        log::debug("alert", "\"" + alert.title + "\" is too long for the screen even in small type; it is cut short");
        titleText = cutToFit(titleText, title, std::max(textRoom / 2, textRoom - tall(messageText, message)), m_assets);
        messageText = cutToFit(messageText, message, textRoom - tall(titleText, title), m_assets);
    }
}

// The panel in the middle of the area, as tall as its texts and buttons need.
void AlertView::Layout::place(Size area)
{
    titleHeight = tall(titleText, title);
    messageHeight = tall(messageText, message);
    height = chrome() + titleHeight + messageHeight + buttonsHeight;
    left = (area.width - width) / 2;
    top = (area.height - height) / 2;
}

float AlertView::Layout::tall(const std::string& text, const TextStyle& style) const
{
    return text.empty() ? 0.f : m_assets.measureText(text, style).height;
}

AlertView::AlertView(const Alert& alert, Size area, Assets& assets, const AlertLook& look)
    : Group("alert")
    , m_look(look)
{
    std::vector<std::string> labels = buttonLabels(alert);
    bool onlyDismisses = labels.empty();
    if (onlyDismisses) {
        log::debug("alert", "\"" + alert.title + "\" has no buttons; it gets \"" + kOnlyButton + "\", which dismisses it");
        labels.push_back(kOnlyButton);
    }
    Layout layout(alert, labels, area, assets, m_look);
    m_sideBySide = layout.sideBySide;
    addDimmer(area);
    addPanel(layout, area.width / 2);
    addButtons(layout, labels, onlyDismisses);
}

void AlertView::addDimmer(Size area)
{
    auto& dim = add<Rectangle>("dim", area, Color { 0, 0, 0, 255 });
    dim.setAlpha(kDimOpacity);
    // The bars beside a drawing area of another shape than the window's dim too.
    dim.setExtendsToWindow(true);
    // Every touch that misses the alert's buttons ends here.
    dim.onTouch = [](const TouchEvent&) { return true; };
    dim.onTap = [](const TapEvent&) { return true; };
}

void AlertView::addPanel(const Layout& layout, float centre)
{
    add<Panel>("panel", Size { layout.width, layout.height }, m_look.panel).setPosition(layout.left, layout.top);
    float titleTop = layout.top + layout.head + kPad;
    auto& titleLine = add<Text>("title", layout.titleText, layout.title);
    titleLine.setAnchor(0.5f, 0);
    titleLine.setPosition(centre, titleTop);
    auto& messageLines = add<Text>("message", layout.messageText, layout.message);
    messageLines.setAnchor(0.5f, 0);
    messageLines.setPosition(centre, titleTop + layout.titleHeight + kTitleGap);
}

void AlertView::addButtons(const Layout& layout, const std::vector<std::string>& labels, bool onlyDismisses)
{
    float left = layout.left + kPad;
    float buttonsTop = layout.top + layout.head + kPad + layout.titleHeight + kTitleGap + layout.messageHeight + kPad;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        TextStyle ownLabel = layout.label;
        float room = layout.buttonWidth - 2 * kLabelRoom;
        if (layout.labelWidths[i] > room)
            ownLabel.size = std::max(layout.label.size * room / layout.labelWidths[i], kSmallestText);
        TextButtonLook look { m_look.buttonFace, m_look.buttonPressedFace, m_look.buttonEdge, ownLabel, m_look.buttonPressedLabel, 1,
            m_look.buttonCornerRadius, m_look.buttonLip, m_look.buttonLipHeight, m_look.buttonGloss };
        auto& button = add<TextButton>("button" + std::to_string(i + 1), labels[i], Size { layout.buttonWidth, kButtonHeight }, look);
        auto at = static_cast<float>(i);
        if (layout.sideBySide)
            button.setPosition(left + at * (layout.buttonWidth + kButtonGap), buttonsTop);
        else
            button.setPosition(left, buttonsTop + at * (kButtonHeight + kButtonGap));
        AlertAnswer chosen = onlyDismisses ? AlertAnswer::dismissed() : AlertAnswer::pressed(static_cast<int>(i));
        button.onRelease = [this, chosen] { answer(chosen); };
        m_buttons.push_back(&button);
    }
}

void AlertView::key(const KeyEvent& event)
{
    if (event.repeat)
        return;
    if (event.isEnter())
        m_buttons.front()->onRelease();
    else if (event.isBack())
        answer(AlertAnswer::dismissed());
}

void AlertView::answer(AlertAnswer answer)
{
    if (m_answered)
        return;
    m_answered = true;
    if (onAnswer)
        onAnswer(answer);
}

}
