/*
 * Lays a story page out as hidden one-character labels, then reveals them sentence by sentence.
 * Layout counts the sentence ends to size the groups, walks the lines while markup changes the
 * font state shared by later characters, and files the labels under their sentences. Playback
 * moves a group index and a character index over those groups, one character per call or a whole
 * sentence at once. SentenceLayer drives it by timer and taps, and reads the finished and running
 * flags to pause or turn the page.
 */
#include "Scene/PageLayer.h"

#include <regex>

#include "Common/Common.h"
#include "Manager/GameManager.h"
#include "engine/2d/Action.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"

const std::string PageLayer::Pattern::SIZE = ".*size.*";
const std::string PageLayer::Pattern::COLOR = ".*color.*";
const std::string PageLayer::Pattern::BOTH = ".*both.*";
// Entry k goes with colors[k] in the header, so both lists keep one order. customColor also works
// out its skip from the pattern's length, wildcards included, so the .*Name.* form has to stay.
const std::vector<std::string> PageLayer::Pattern::COLORS = {".*Red.*", ".*Blue.*", ".*Yellow.*", ".*Green.*",
                                                             ".*White.*"};

namespace {

const std::string SENTENCE_END = "。";
const std::string QUOTE_END = "」";

bool isSentenceEnd(const std::string& c) { return c == SENTENCE_END || c == QUOTE_END; }
// A 1-byte character stands half as wide as the others.
double widthOf(const std::string& c) { return c.size() == 1 ? 0.5 : 1.0; }
// Both size: and both: take five bytes, so the digits sit at bytes 5 and 6: size:30 passes, while
// size:8 is too short and fails.
bool isTwoDigits(const std::string& body) {
    return body.size() >= 7 && body[5] >= '0' && body[5] <= '9' && body[6] >= '0' && body[6] <= '9';
}

}  // namespace

PageLayer* PageLayer::createWithText(const std::string& text, const std::string& fileName) {
    auto* page = new PageLayer();
    if (page->initWithText(text, fileName)) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

namespace {
// Where the page's picture is centred, as a share of the screen's height.
constexpr float PICTURE_HEIGHT = 0.62f;
// The story pictures carry a rounded frame of their own (a 3-pixel line
// 4 pixels in, with 16-pixel corners); nothing of the picture shows past
// its outer edge.
constexpr float PICTURE_FRAME_INSET = 2.5f, PICTURE_FRAME_RADIUS = 17.5f;
}  // namespace

bool PageLayer::initWithText(const std::string& text, const std::string& fileName) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    setSwallowTouches(false);
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();

    createSprite(fileName);
    initArray(text);

    size_t g = 0;
    const std::vector<std::string> lines = Lumo::Common::splitString(text, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Layer* line = engine::Layer::create();
        line->setContentSize(engine::Size(0, 0));
        // Lines step down by 50 points, twice lineGap: at a screen height of 700 they stand at
        // 200, 150, 100.
        const double lineY = static_cast<double>(win.height) / 3.5 - static_cast<double>(lineGap) * i * 2;
        line->setPositionY(static_cast<float>(lineY));
        addChild(line);

        double cursor = 0;
        const std::vector<std::string> c = splitString(lines[i]);
        for (int j = 0; j < static_cast<int>(c.size()); ++j) {
            const std::string begun = c[j];
            if (j > 0) cursor += fontSize * widthOf(c[j - 1]);
            if (c[j] == "$") {
                customText(c, &j);
                // A tag still leaves a gap. For $size:30$ the cursor moves by -7.5 here, +15 and
                // -7.5 at the closing $, then +15 before the next character: 15 in all.
                if (j > 0) cursor -= fontSize * 0.5 * widthOf(c[j - 1]);
            } else {
                engine::Label* label = engine::Label::create(c[j], fontName, static_cast<float>(fontSize),
                                                             engine::Size(), engine::TextHAlignment::LEFT,
                                                             engine::TextVAlignment::TOP);
                label->setColor(fontColor);
                label->setAnchorPoint(c[j].size() == 1 ? engine::Vec2(0.7f, 0) : engine::Vec2(0.3f, 0));
                label->setOpacity(0);
                label->setPositionX(static_cast<float>(cursor));
                // The line's height travels in the tag; SentenceLayer::blinkMarker reads it to
                // place the marker.
                label->setTag(static_cast<int>(line->getPositionY()));
                line->addChild(label);
                // Characters after the page's last "。" or "」" close a group of
                // their own at the end of the page, so they are typed too.
                if (g >= groups.size()) groups.emplace_back();
                groups[g].push_back(label);
            }
            // Tested on the character this turn began with, since customText may have moved j.
            if (isSentenceEnd(begun)) ++g;
            line->setContentSize(engine::Size(static_cast<float>(cursor), 0));
        }
        // The cursor stops where the last character starts, so half a font size more accounts for
        // that character. Ten full-width characters at 24 give 216; on a screen 640 wide the line
        // starts at 212 - 12 = 200 and takes 240, which centres it.
        line->setPositionX(static_cast<float>((win.width - cursor) * 0.5 - fontSize * 0.5));
    }
    return true;
}

// Has to run before the layout loop, which indexes these groups. A 。 followed by 」 counts twice,
// so the closing quote becomes a group of its own with its own pause.
void PageLayer::initArray(const std::string& text) {
    groups.clear();
    for (const std::string& c : splitString(text))
        if (isSentenceEnd(c)) groups.emplace_back();
}

void PageLayer::createSprite(const std::string& fileName) {
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (!picture) return;
    picture->setName("picture");
    picture->setRoundedCorners(PICTURE_FRAME_RADIUS, PICTURE_FRAME_INSET);
    // Above the middle, so the picture fills the upper part of the screen and
    // leaves the text below it room.
    picture->setPosition(engine::Vec2(win.width * 0.5f, win.height * PICTURE_HEIGHT));
    addChild(picture);
}

// Goes by the UTF-8 lead byte: ASCII is one byte, anything else is taken as three, as kana and
// common kanji are. The length is cut at the end of the text.
std::vector<std::string> PageLayer::splitString(const std::string& text) const {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : 3;
        if (i + length > text.size()) length = text.size() - i;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Reads the tag opening at *index and moves the index to the last character before the closing $.
// The loop's ++j then lands on that $, which is read like an opening one and changes nothing as
// long as the text after it holds none of the tag words.
void PageLayer::customText(std::vector<std::string> characters, int* index) {
    std::string body;
    for (size_t k = static_cast<size_t>(*index) + 1; k < characters.size() && characters[k] != "$"; ++k)
        body += characters[k];

    // A size needs its two digits; without them the tag is shown as text.
    if (match(body, Pattern::BOTH)) {
        if (!isTwoDigits(body)) return;
        fontSize = Lumo::Common::stoi(body.substr(5, 2));
        fontColor = customColor(body, index);
        *index += 1;
    } else if (match(body, Pattern::SIZE)) {
        if (!isTwoDigits(body)) return;
        fontSize = Lumo::Common::stoi(body.substr(5, 2));
        *index += 7;
    } else if (match(body, Pattern::COLOR)) {
        fontColor = customColor(body, index);
    }
}

// The skip is the pattern's length plus 2: .*Red.* has 7 characters, giving 9, the length of
// color:Red. The body both:30Red is one longer, hence the extra 1 in customText. An unlisted name
// gives white and no skip.
engine::Color3B PageLayer::customColor(const std::string& body, int* index) {
    for (size_t k = 0; k < Pattern::COLORS.size() && k < colors.size(); ++k) {
        if (match(body, Pattern::COLORS[k])) {
            *index += static_cast<int>(Pattern::COLORS[k].size()) + 2;
            return colors[k];
        }
    }
    return engine::Color3B(255, 255, 255);
}

bool PageLayer::match(const std::string& text, const std::string& pattern) const {
    return std::regex_match(text, std::regex(pattern, std::regex::ECMAScript));
}

// One call is one tick. A two-character sentence with another after it takes three: two show a
// character, the third moves to the next group and clears running, on which SentenceLayer::update
// stops its timer until a tap.
void PageLayer::runAnimation() {
    running = true;
    finished = false;
    if (groups.empty() || groupIndex >= static_cast<int>(groups.size())) {
        // A page without sentences has nothing to type.
        finished = true;
        running = false;
        return;
    }
    const int groupCount = static_cast<int>(groups.size());
    auto& group = groups[groupIndex];
    if (charIndex >= static_cast<int>(group.size())) {
        if (groupIndex + 1 < groupCount) {
            groupIndex += 1;
            charIndex = 0;
            running = false;
        } else {
            finished = true;
            running = false;
        }
        return;
    }
    group[charIndex]->runAction(engine::FadeIn::create(0));
    if (groupIndex == groupCount - 1 && charIndex == static_cast<int>(group.size()) - 1) {
        finished = true;
        running = false;
        // The indices are rewound a little later because blinkMarker calls getCurrentLabel in this
        // same tick and still has to find the last sentence.
        runAction(engine::Sequence::create({engine::Delay::create(0.1), engine::CallBack::create([this] {
                                                groupIndex = 0;
                                                charIndex = 0;
                                            })}));
    }
    charIndex += 1;
}

void PageLayer::runAnimationAll() {
    running = false;
    if (groups.empty() || groupIndex >= static_cast<int>(groups.size())) {
        finished = true;
        return;
    }
    auto& group = groups[groupIndex];
    // The gate comes down when the fade-ins end; a group without labels
    // would never bring it down, so it does not put it up.
    if (!group.empty()) GameManager::getInstance()->beginIgnoringInteractionEvents();
    for (engine::Label* label : group) {
        label->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.4),
             engine::CallBack::create([] { GameManager::getInstance()->endIgnoringInteractionEvents(); })}));
    }
    if (groupIndex == static_cast<int>(groups.size()) - 1) {
        finished = true;
        runAction(engine::Sequence::create(
            {engine::Delay::create(0.1), engine::CallBack::create([this] { groupIndex = 0; })}));
    } else {
        groupIndex += 1;
        charIndex = 0;
    }
}

void PageLayer::reset() {
    groupIndex = 0;
    charIndex = 0;
    finished = false;
    // As on a new page: a tap before the first tick then shows the first sentence whole through
    // runAnimationAll.
    running = true;
    for (auto& group : groups)
        for (engine::Label* label : group) label->setOpacity(0);
}

void PageLayer::showAll() {
    // Fade-ins under way are left to end (they bring the input gate down).
    for (auto& group : groups)
        for (engine::Label* label : group) label->setOpacity(255);
    groupIndex = 0;
    charIndex = 0;
    // Were this left false, a later tap would start the timer and type the page again.
    finished = true;
    running = false;
}

engine::Label* PageLayer::getCurrentLabel() const {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return nullptr;
    const auto& group = groups[groupIndex];
    return group.empty() ? nullptr : group.back();
}

// The labels belong to their lines, so dropping these bare pointers frees none of them;
// runAnimation then finds no groups and reports finished at once.
void PageLayer::release() { groups.clear(); }
