/*
 * Builds a node tree from a JSON layout by recursive descent. createNode parses the text, checks
 * the outer object and hands "root" to Builder::build, which checks the kind, lets make create the
 * node with its own fields, then applies the common fields and descends into the children. The
 * getters return true only for a field that is present and valid, so an absent or wrong one leaves
 * the default in force. Problems are logged and gathered in one list shared by the whole program,
 * which createNode clears at its start.
 */
#include "engine/ui/LayoutLoader.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

using json = nlohmann::json;

// lastErrors hands out this same list by reference, so its contents change with the next load.
std::vector<std::string>& errorList() {
    static std::vector<std::string> errors;
    return errors;
}

// The fields each kind understands, besides the common ones.
const std::set<std::string>& commonFields() {
    static const std::set<std::string> f = {"kind",    "name",   "tag",   "position", "anchor", "size",
                                            "scale",   "scaleX", "scaleY", "visible", "opacity", "color",
                                            "zOrder", "children"};
    return f;
}
// Used by build to tell misspelt fields from known ones. A "node" has no fields of its own and
// gets the empty set. A field newly read in make must be named here too, or it is reported as
// ignored although it takes effect.
const std::set<std::string>& kindFields(const std::string& kind) {
    static const std::set<std::string> none;
    static const std::set<std::string> sprite = {"picture"};
    static const std::set<std::string> image = {"picture", "scale9", "capInsets"};
    static const std::set<std::string> text = {"text", "font", "fontSize", "textColor", "hAlign", "vAlign", "width"};
    static const std::set<std::string> button = {"normal",   "pressed",    "disabled", "title",  "titleFont",
                                                 "titleSize", "titleColor", "scale9",  "enabled"};
    static const std::set<std::string> list = {"items", "itemMargin"};
    if (kind == "sprite") return sprite;
    if (kind == "image") return image;
    if (kind == "text") return text;
    if (kind == "button") return button;
    if (kind == "listView") return list;
    return none;
}

class Builder {
public:
    explicit Builder(std::string file) : _file(std::move(file)) {}

    // An empty path means the problem concerns the document as a whole: "a.csb: the layout cannot
    // be read", against "a.csb: menu/ok: ..." for a node. The line is logged through "%s" because
    // it can hold names from the layout, where a percent sign would be taken for a format.
    void error(const std::string& path, const std::string& what) {
        std::string line = _file + ": ";
        if (!path.empty()) line += path + ": ";
        line += what;
        logAt(LogLevel::Error, "%s", line.c_str());
        errorList().push_back(std::move(line));
    }

    // Null when the node cannot be made (it is skipped, with its subtree).
    Node* build(const json& j, const std::string& path);

private:
    static std::string quoted(const std::string& key) { return "\"" + key + "\""; }

    // The pattern of the getters: an absent field gives false in silence, a wrong one gives false
    // after a report, and out is untouched in both cases. That is why callers can preset out with
    // a default or reuse one variable for several fields.
    bool getString(const json& j, const std::string& path, const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_string()) return wrong(path, key, "a text");
        out = it->get<std::string>();
        return true;
    }
    bool getNumber(const json& j, const std::string& path, const char* key, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_number()) return wrong(path, key, "a number");
        out = it->get<float>();
        return true;
    }
    bool getInt(const json& j, const std::string& path, const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        // 3.0 is refused as well, because the parser stores it as a floating-point number.
        if (!it->is_number_integer()) return wrong(path, key, "a whole number");
        const auto v = it->get<long long>();
        // Tested while still a long long: 3000000000 is reported here, where a direct conversion
        // to int would change its value.
        if (v < INT32_MIN || v > INT32_MAX) return wrong(path, key, "a whole number in range");
        out = int(v);
        return true;
    }
    bool getBool(const json& j, const std::string& path, const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_boolean()) return wrong(path, key, "true or false");
        out = it->get<bool>();
        return true;
    }
    // n numbers in a list.
    bool getNumbers(const json& j, const std::string& path, const char* key, size_t n, float* out,
                    const char* what) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_array() || it->size() != n) return wrong(path, key, what);
        // The entries are checked in a pass of their own before the first is written, so [1, "a"]
        // does not leave out half filled.
        for (size_t i = 0; i < n; ++i)
            if (!(*it)[i].is_number()) return wrong(path, key, what);
        for (size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
        return true;
    }
    bool getVec2(const json& j, const std::string& path, const char* key, Vec2& out) {
        float v[2];
        if (!getNumbers(j, path, key, 2, v, "[x, y]")) return false;
        out = Vec2(v[0], v[1]);
        return true;
    }
    bool getSize(const json& j, const std::string& path, const char* key, Size& out) {
        float v[2];
        if (!getNumbers(j, path, key, 2, v, "[width, height]")) return false;
        if (v[0] < 0 || v[1] < 0) return wrong(path, key, "[width, height] of no negative size");
        out = Size(v[0], v[1]);
        return true;
    }
    // [r, g, b] or, where allowed, [r, g, b, a]; each 0 to 255.
    bool getColor(const json& j, const std::string& path, const char* key, bool alpha, Color4B& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        const char* what = alpha ? "[r, g, b] or [r, g, b, a] of whole numbers 0-255" : "[r, g, b] of whole numbers 0-255";
        if (!it->is_array() || !(it->size() == 3 || (alpha && it->size() == 4))) return wrong(path, key, what);
        // Alpha starts at 255, so a list of three gives an opaque colour: [255, 128, 0] becomes
        // 255, 128, 0, 255.
        uint8_t c[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            // The range is tested before narrowing to a byte, since 256 would otherwise turn into
            // 0.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 255)
                return wrong(path, key, what);
            c[i] = uint8_t(v.get<int>());
        }
        out = Color4B(c[0], c[1], c[2], c[3]);
        return true;
    }
    // Returns false so that a getter can report and fail in one statement.
    bool wrong(const std::string& path, const char* key, const char* what) {
        error(path, quoted(key) + " must be " + what);
        return false;
    }
    // A picture named by the layout: reported when it cannot be loaded.
    bool pictureUsable(const std::string& path, const char* key, const std::string& file) {
        // An empty name counts as no picture chosen and is not reported.
        if (file.empty()) return false;
        if (FileUtils::getInstance()->fullPathForFilename(file).empty()) {
            error(path, quoted(key) + ": picture \"" + file + "\" not found");
            return false;
        }
        // Looking for the file first lets the report tell a missing picture from one that does not
        // decode. This is the same cache call that ImageView::loadTexture makes afterwards.
        if (!TextureCache::getInstance()->addImage(file)) {
            error(path, quoted(key) + ": picture \"" + file + "\" cannot be decoded");
            return false;
        }
        return true;
    }
    // Reports only: unlike with a picture, the caller passes the name on even when the font was
    // not found.
    void checkFont(const std::string& path, const char* key, const std::string& font) {
        if (!font.empty() && FileUtils::getInstance()->fullPathForFilename(font).empty())
            error(path, quoted(key) + ": font \"" + font + "\" not found, the system font is used");
    }

    Node* make(const std::string& kind, const json& j, const std::string& path);
    void children(Node* parent, const json& j, const char* key, const std::string& path, bool items);

    std::string _file;
};

// The path serves the messages alone. A problem with the object or its kind costs the node and its
// subtree, while a problem with another field costs just that field.
Node* Builder::build(const json& j, const std::string& path) {
    if (!j.is_object()) {
        error(path, "a node must be an object");
        return nullptr;
    }
    auto kindIt = j.find("kind");
    if (kindIt == j.end()) {
        error(path, "the node has no \"kind\"; it is skipped");
        return nullptr;
    }
    if (!kindIt->is_string()) {
        error(path, "\"kind\" must be a text; the node is skipped");
        return nullptr;
    }
    const std::string kind = kindIt->get<std::string>();
    static const std::set<std::string> kinds = {"node", "sprite", "image", "text", "button", "listView"};
    if (!kinds.count(kind)) {
        error(path, "unknown kind \"" + kind + "\"; the node is skipped");
        return nullptr;
    }
    // An unknown field does not stop the node: "fontsize" in a text is reported, and the font size
    // stays at its default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!commonFields().count(it.key()) && !kindFields(kind).count(it.key()))
            error(path, "unknown field \"" + it.key() + "\" for a " + kind + ", ignored");
    }

    // The node's own fields are applied before the common ones below. For a listView this call
    // also builds and adds the items.
    Node* node = make(kind, j, path);
    if (!node) return nullptr;

    std::string name;
    if (getString(j, path, "name", name)) node->setName(name);
    int tag = Node::INVALID_TAG;
    if (getInt(j, path, "tag", tag)) node->setTag(tag);
    Vec2 v;
    // Set for each node before "anchor" is read, so the default depends on the kind alone and not
    // on what the created class starts with.
    node->setAnchorPoint(kind == "node" ? Vec2(0, 0) : Vec2(0.5f, 0.5f));
    if (getVec2(j, path, "anchor", v)) node->setAnchorPoint(v);
    if (getVec2(j, path, "position", v)) node->setPosition(v);
    float f = 1;
    // The uniform scale comes first so that the single axes can override it: "scale" 2 with
    // "scaleY" 1 ends as 2 across and 1 up.
    if (getNumber(j, path, "scale", f)) node->setScale(f);
    if (getNumber(j, path, "scaleX", f)) node->setScaleX(f);
    if (getNumber(j, path, "scaleY", f)) node->setScaleY(f);
    bool b = true;
    if (getBool(j, path, "visible", b)) node->setVisible(b);
    int i = 255;
    if (getInt(j, path, "opacity", i)) {
        // Checked before the cast to a byte, where 256 would become 0 and make the node invisible.
        if (i < 0 || i > 255)
            error(path, "\"opacity\" must be 0-255");
        else
            node->setOpacity(uint8_t(i));
    }
    Color4B c;
    if (getColor(j, path, "color", false, c)) node->setColor(Color3B(c.r, c.g, c.b));
    // This must be done before the node is returned, because children reads the order back when it
    // adds the node to its parent.
    if (getInt(j, path, "zOrder", i)) node->setLocalZOrder(i);

    // Recursion happens here, so the depth of the call stack follows the depth of the layout.
    children(node, j, "children", path, false);
    return node;
}

// Serves both "children" and a list's "items"; the flag decides how a built node is attached. Only
// the listView branch of make passes true, and the cast to ListView below relies on that.
void Builder::children(Node* parent, const json& j, const char* key, const std::string& path, bool items) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        wrong(path, key, "a list of nodes");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        // The index counts entries of the list, skipped ones included, so it matches the position
        // in the file. The second child of "menu" without a name is "menu/#1".
        std::string segment = "#" + std::to_string(i);
        if (c.is_object()) {
            auto n = c.find("name");
            // A name that is empty or not a text leaves the index in place, so the path still
            // points at one entry.
            if (n != c.end() && n->is_string() && !n->get<std::string>().empty()) segment = n->get<std::string>();
        }
        Node* child = build(c, path + "/" + segment);
        // build has already reported why; the entries after it are still loaded.
        if (!child) continue;
        if (items)
            static_cast<ListView*>(parent)->pushBackCustomItem(child);
        else
            parent->addChild(child, child->getLocalZOrder());
    }
}

// Creates the node and applies the fields of its kind. The kinds are tested in turn and listView
// is the case left over, which holds because build lets only known kinds through. A kind added to
// build's set therefore needs a branch here, or it would come out as a list.
Node* Builder::make(const std::string& kind, const json& j, const std::string& path) {
    std::string s;
    float f = 0;
    bool b = false;
    Color4B c;
    Size size;
    // Read here and not with the common fields in build, because a text takes it as its text area
    // while the other kinds take it as content size.
    const bool hasSize = getSize(j, path, "size", size);

    if (kind == "node") {
        Node* n = Node::create();
        if (hasSize) n->setContentSize(size);
        return n;
    }
    if (kind == "sprite") {
        Sprite* sp = Sprite::create();
        // A picture that fails the check is not set, but the sprite is still made and keeps its
        // place in the tree.
        if (getString(j, path, "picture", s) && pictureUsable(path, "picture", s)) sp->setTexture(s);
        if (hasSize) sp->setContentSize(size);
        return sp;
    }
    if (kind == "image") {
        ImageView* im = ImageView::create();
        if (getString(j, path, "picture", s) && pictureUsable(path, "picture", s)) im->loadTexture(s);
        if (getBool(j, path, "scale9", b)) im->setScale9Enabled(b);
        float r[4];
        if (getNumbers(j, path, "capInsets", 4, r, "[x, y, width, height]")) im->setCapInsets(Rect(r[0], r[1], r[2], r[3]));
        // Without "size" this call is left out, and the image keeps taking the size of its
        // picture.
        if (hasSize) im->setContentSize(size);
        return im;
    }
    if (kind == "text") {
        Text* t = Text::create();
        if (getString(j, path, "font", s)) {
            checkFont(path, "font", s);
            t->setFontName(s);
        }
        // The default is set before the field is read, so a missing, mistyped or non-positive
        // "fontSize" leaves 24.
        t->setFontSize(24);
        if (getNumber(j, path, "fontSize", f)) {
            if (f > 0)
                t->setFontSize(f);
            else
                error(path, "\"fontSize\" must be above 0");
        }
        if (getColor(j, path, "textColor", true, c)) t->setTextColor(c);
        if (getString(j, path, "hAlign", s)) {
            if (s == "left") t->setTextHorizontalAlignment(TextHAlignment::LEFT);
            else if (s == "center") t->setTextHorizontalAlignment(TextHAlignment::CENTER);
            else if (s == "right") t->setTextHorizontalAlignment(TextHAlignment::RIGHT);
            else error(path, "\"hAlign\" must be \"left\", \"center\" or \"right\"");
        }
        if (getString(j, path, "vAlign", s)) {
            if (s == "top") t->setTextVerticalAlignment(TextVAlignment::TOP);
            else if (s == "center") t->setTextVerticalAlignment(TextVAlignment::CENTER);
            else if (s == "bottom") t->setTextVerticalAlignment(TextVAlignment::BOTTOM);
            else error(path, "\"vAlign\" must be \"top\", \"center\" or \"bottom\"");
        }
        float width = 0;
        if (getNumber(j, path, "width", width) && width < 0) {
            // Once reported, the width goes back to 0, which the test below treats as not given.
            error(path, "\"width\" must not be negative");
            width = 0;
        }
        // "size" wins over "width" when both are present. A width alone gives an area of height 0:
        // 200 becomes (200, 0).
        if (hasSize)
            t->setTextAreaSize(size);
        else if (width > 0)
            t->setTextAreaSize(Size(width, 0));
        if (getString(j, path, "text", s)) t->setString(s);
        return t;
    }
    if (kind == "button") {
        Button* bt = Button::create();
        std::string normal, pressed, disabled;
        // A name whose picture cannot be used is cleared, so loadTextures gets an empty name for
        // that state while the other states keep theirs. Each state is checked and reported
        // separately.
        if (getString(j, path, "normal", normal) && !pictureUsable(path, "normal", normal)) normal.clear();
        if (getString(j, path, "pressed", pressed) && !pictureUsable(path, "pressed", pressed)) pressed.clear();
        if (getString(j, path, "disabled", disabled) && !pictureUsable(path, "disabled", disabled)) disabled.clear();
        bt->loadTextures(normal, pressed, disabled);
        if (getString(j, path, "titleFont", s)) {
            checkFont(path, "titleFont", s);
            bt->setTitleFontName(s);
        }
        if (getNumber(j, path, "titleSize", f)) {
            if (f > 0)
                bt->setTitleFontSize(f);
            else
                error(path, "\"titleSize\" must be above 0");
        }
        if (getColor(j, path, "titleColor", false, c)) bt->setTitleColor(Color3B(c.r, c.g, c.b));
        if (getString(j, path, "title", s)) bt->setTitleText(s);
        if (getBool(j, path, "scale9", b)) bt->setScale9Enabled(b);
        if (hasSize) bt->setContentSize(size);
        if (getBool(j, path, "enabled", b)) bt->setEnabled(b);
        return bt;
    }
    // listView
    ListView* list = ListView::create();
    if (hasSize) list->setContentSize(size);
    if (getNumber(j, path, "itemMargin", f)) {
        // A margin of 0 is accepted, unlike a font size of 0.
        if (f >= 0)
            list->setItemsMargin(f);
        else
            error(path, "\"itemMargin\" must not be negative");
    }
    // Items are added after the list has its size and margin. A listView can have "children" too;
    // build adds those later as plain child nodes.
    children(list, j, "items", path, true);
    return list;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& fileName) {
    // Cleared before the file is touched, so that lastErrors speaks of this load even when it ends
    // at once.
    errorList().clear();
    Builder builder(fileName);
    std::string text;
    if (fileName.empty() || !FileUtils::getInstance()->getContents(fileName, &text)) {
        builder.error("", "the layout cannot be read");
        return Node::create();
    }
    json doc;
    // Only parsing is guarded by the catch. Reads of the parsed document test a value's type
    // before get, which throws on a mismatch, and changes to them must keep that order.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message after its own "[json.exception...]" prefix.
        std::string what = e.what();
        // A message without the closing "] " is reported whole.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        builder.error("", "not valid JSON: " + what);
        return Node::create();
    }
    if (!doc.is_object()) {
        builder.error("", "the layout must be a JSON object");
        return Node::create();
    }
    // Another version is reported but loading goes on, and a document without "layout" passes in
    // silence. 1.0 is reported too, as it is not stored as an integer.
    if (auto v = doc.find("layout"); v != doc.end() && !(v->is_number_integer() && v->get<long long>() == 1))
        builder.error("", "\"layout\" must be 1, the version this game reads");
    auto rootIt = doc.find("root");
    if (rootIt == doc.end() || !rootIt->is_object()) {
        builder.error("", "\"root\" must be a node object");
        return Node::create();
    }
    // Follows the naming used for children: an unnamed root is "#0", so its first unnamed child is
    // "#0/#0".
    std::string rootPath = "#0";
    if (auto n = rootIt->find("name"); n != rootIt->end() && n->is_string() && !n->get<std::string>().empty())
        rootPath = n->get<std::string>();
    Node* root = builder.build(*rootIt, rootPath);
    // build gives null for a root with a missing or unknown kind. The empty node in its place can
    // still receive the design size below.
    if (!root) root = Node::create();
    // The design size the layout was drawn for, unless the root has its own.
    if (auto s = doc.find("size"); s != doc.end() && !rootIt->contains("size")) {
        // The order of the tests matters: indexing a value that is not an array throws, so the
        // checks on type and count must come first.
        if (s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number() &&
            (*s)[0].get<float>() >= 0 && (*s)[1].get<float>() >= 0)
            root->setContentSize(Size((*s)[0].get<float>(), (*s)[1].get<float>()));
        else
            builder.error("", "\"size\" must be [width, height]");
    }
    return root;
}

// The reference stays valid, but the next createNode call empties the list behind it; copy it to
// keep the messages.
const std::vector<std::string>& LayoutLoader::lastErrors() { return errorList(); }

// A child is compared before its own subtree, and that subtree is finished before the next
// sibling. With duplicate names, a match deep under the first child therefore beats the second
// child itself. An empty name finds nothing.
Node* seekByName(Node* root, const std::string& name) {
    if (!root || name.empty()) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = seekByName(child, name)) return found;
    }
    return nullptr;
}

// Searches in the same order as seekByName. No tag value is refused, so Node::INVALID_TAG is
// compared like the others.
Node* seekByTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getTag() == tag) return child;
        if (Node* found = seekByTag(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace engine::ui
