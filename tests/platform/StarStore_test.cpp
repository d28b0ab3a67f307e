// The star store (view 175) in the running game: its rows as the catalogue
// describes them, the list's arrangement, store purchases through the bridge
// (stars paid once per completed order, nothing for a failed one), stars for a
// video, and the way in from the HUD and back out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../progress/ProgressGame.h"
#include "LogCapture.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/NodeUtils.h"
#include "game/Toast.h"
#include "platform/ADMgr.h"
#include "platform/StarBuyItem.h"
#include "platform/StarBuyLayer.h"
#include "platform/StarIapMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace {

// Tests describe a catalogue as JSON text, boot the game on it, and then act as both player and
// store. Entries built here are joined into an array, written as StarIap.json together with a
// saved star count, and turned into rows during boot, so both must be set beforehand. From then on
// a tap starts a purchase or video, a call on the bridge or on ADMgr supplies the outcome, and the
// checks read the star count, the rows and the recording platform. Bridge calls are followed by a
// frame before their effect is checked.
std::string entry(const std::string& id, int count, int flag, const std::string& price, int type) {
    return "{\"id\": \"" + id + "\", \"itemType\": 1, \"itemCount\": " + std::to_string(count) +
           ", \"flag\": " + std::to_string(flag) + ", \"price\": " + price +
           ", \"purchaseType\": " + std::to_string(type) + "}";
}

// Joins the entries as they are, without checking them, so a test can slip in something that is
// not an object, such as "42". No entries give "[]".
std::string catalogue(const std::vector<std::string>& entries) {
    std::string json = "[";
    for (size_t i = 0; i < entries.size(); ++i) json += (i ? ", " : "") + entries[i];
    return json + "]";
}

// Two store entries around one video entry: short enough to hang from the top.
const std::vector<std::string> kSmall = {entry("stars_60", 60, 0, "0.99", 1), entry("video", 5, 0, "0", 0),
                                         entry("stars_330", 330, 1, "4.5", 1)};

/// Records the ids it hears, in order.
class Heard : public VexObserver {
public:
    // The loop reads m_watched because the parameter has already been moved from. The subject is
    // given this object's own address, so a Heard must stay where it is for as long as it is
    // registered.
    explicit Heard(std::vector<int> watched) : m_watched(std::move(watched)) {
        for (int id : m_watched) GameSubject::getInstance()->addObserver(id, this);
    }
    // Unregisters the same ids the constructor registered, so the subject keeps no pointer to a
    // local that went out of scope at the end of a test.
    ~Heard() override {
        for (int id : m_watched) GameSubject::getInstance()->removeObserver(id, this);
    }
    // Keeps only the id. Sender and payload are dropped, so tests can check which events came and
    // in what order, but not what they carried.
    void onNotify(void*, int id, void*) override { ids.push_back(id); }
    int count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int> ids;

private:
    std::vector<int> m_watched;
};

// Drives the store page of a booted game. The helpers look the page and its rows up afresh on each
// call and keep no pointers between calls.
class StarStoreTest : public skytest::ProgressGame {
protected:
    // The catalogue and the saved stars go in before boot(), because the rows are already built
    // when it returns: tests read them without opening the page.
    void bootWith(const std::vector<std::string>& entries, int stars = 0) {
        config("StarIap.json", catalogue(entries));
        stored("star", std::to_string(stars));
        boot();
    }
    // The page is found in the view cache, so this works while the page is closed too. It gives
    // null before boot or if the cached view has another type, and the helpers below use the
    // result unchecked.
    StarBuyLayer* store() const {
        return dynamic_cast<StarBuyLayer*>(ViewMgr::getInstance()->getViewFromCache(StarBuyView));
    }
    // Rows count from 0 in catalogue order, with left-out entries skipped. An index past the end
    // gives null.
    StarBuyItem* row(size_t i) const {
        const std::vector<StarBuyItem*>& items = store()->getItems();
        return i < items.size() ? items[i] : nullptr;
    }
    // Searches inside one row, since every row has parts of the same names. The result is null
    // when the part exists but is not a T, so asking for the wrong type looks like a missing part.
    template <class T = sky::Node>
    T* rowPart(size_t i, const std::string& name) const {
        return dynamic_cast<T*>(NodeUtils::getNodeFromNode(row(i), name));
    }
    // Taps the centre of the button through the game's input, then lets two frames pass. The
    // assertion ends only this helper, not the calling test, so a missing button is reported here
    // and the test goes on without the tap.
    void tapRow(size_t i, const std::string& name) {
        sky::Node* button = rowPart(i, name);
        ASSERT_TRUE(button && button->isVisible()) << name << " of row " << i;
        game->tap(skytest::GameHarness::centreOf(button));
        game->step(2);
    }
    /// The store's answers, as a store library reports them through the bridge.
    void productsArrive() {
        // Reports that the product request has succeeded. A purchase needs this step between the
        // tap and the store's answer: the payment is expected at the platform once it has run.
        PlatFormBridge::getInstance()->requestComplete();
        game->step();
    }
    // The order string identifies the purchase. Repeating a call with the same id and order stands
    // for one order reported twice, while a new order string means a new purchase.
    void storeCompletes(const std::string& id, const std::string& order) {
        PlatFormBridge::getInstance()->iapPayComplete(id, "2024:1:1:0:0:0", order);
        game->step();
    }
    void storeFails() {
        PlatFormBridge::getInstance()->iapPayError(1, "cancelled by the player");
        game->step();
    }
    /// The page's own star counter (the rows have a "starText" too).
    sky::Text* starCounter() const {
        return NodeUtils::getTextFromNode(NodeUtils::getNodeFromNode(store(), "topNode"), "starText");
    }
    int64_t stars() const { return user().getStarCount(); }
    /// The message of the newest toast on screen, or "" without one.
    static std::string toastText() {
        // Each toast found overwrites the text of the one before, so the last toast among the
        // scene's children wins.
        std::string text;
        for (const auto& child : sky::Director::instance().getRunningScene()->getChildren())
            if (dynamic_cast<Toast*>(child.get()))
                if (sky::Text* t = NodeUtils::getTextFromNode(child.get(), "desText")) text = t->getString();
        return text;
    }
    /// Row i's bottom in the list's content, pixels.
    float rowY(size_t i) const { return row(i)->getPositionY(); }
};

// ------------------------------------------------------------------ rows

TEST_F(StarStoreTest, RowsShowTheirEntry) {
    // The flags 0, 1 and 2 cover no badge and both badges, and the million covers the shortened
    // count. p5 and p6 only fill places, so that p7 and p8 land on the seventh and eighth.
    bootWith({entry("p1", 60, 0, "0.99", 1), entry("p2", 330, 1, "4.5", 1), entry("p3", 1000000, 2, "5", 1),
              entry("v", 5, 0, "0", 0), entry("p5", 1, 0, "1", 1), entry("p6", 1, 0, "1", 1),
              entry("p7", 1, 0, "49.99", 1), entry("p8", 1, 0, "99.99", 1)});
    ASSERT_EQ(store()->getItems().size(), 8u);
    struct Case {
        size_t row;
        const char* title;  // of the buy button; empty for the video row
        const char* stars;  // "starText"
        const char* badge;  // "flag" picture, or null when hidden
        int starPicture;
    } const cases[] = {
        {0, "$ 0.99", "+60", nullptr, 1},
        {1, "$ 4.5", "+330", "res/star_buy/hot.png", 2},
        {2, "$ 5", "+1,000K", "res/star_buy/best.png", 3},
        {3, "", "+5", nullptr, 4},
        {6, "$ 49.99", "+1", nullptr, 7},
        {7, "$ 99.99", "+1", nullptr, 7},  // the seventh picture serves every later place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // An empty title in the table marks the video row, which swaps the buy button for the
        // video button and its tip.
        const bool video = *c.title == '\0';
        EXPECT_EQ(rowPart(c.row, "coinBuyBtn")->isVisible(), !video);
        EXPECT_EQ(rowPart(c.row, "videoBuyBtn")->isVisible(), video);
        EXPECT_EQ(rowPart(c.row, "tipBg")->isVisible(), video);
        if (!video) {
            EXPECT_EQ(rowPart<sky::Button>(c.row, "coinBuyBtn")->getTitleText(), c.title);
        }
        EXPECT_EQ(rowPart<sky::Text>(c.row, "starText")->getString(), c.stars);
        EXPECT_EQ(rowPart<sky::Text>(c.row, "starText")->getTextColor(), (sky::Color3B{227, 78, 84}));
        EXPECT_EQ(rowPart(c.row, "flag")->isVisible(), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(rowPart<sky::Sprite>(c.row, "flag")->getImage(), c.badge);
        }
        // The picture number follows the place in the list, not the star count, and stops at 7:
        // row 6 is place 7 and shows picture 7, row 7 is place 8 and shows picture 7 as well.
        EXPECT_EQ(rowPart<sky::Sprite>(c.row, "starFlag")->getImage(),
                  "res/star_buy/stars_" + std::to_string(c.starPicture) + ".png");
        EXPECT_EQ(row(c.row)->getInfo().position, int(c.row) + 1);
    }
    EXPECT_FALSE(rowPart<sky::Button>(0, "coinBuyBtn")->isSwallowTouches())
        << "the list scrolls through rows";
    // The platform keeps a pointer to the game's own list, which stays null until the ids are
    // registered, so it is checked before it is read.
    ASSERT_TRUE(platform->registered);
    EXPECT_EQ(*platform->registered, (std::vector<std::string>{"p1", "p2", "p3", "p5", "p6", "p7", "p8"}))
        << "store entries only, in file order";
}

TEST_F(StarStoreTest, EntriesThatCannotBeOfferedAreLeftOutAndToldOnce) {
    // The capture has to exist before boot, because the catalogue's errors are logged while the
    // game starts.
    skytest::LogCapture log;
    // Five of the seven are refused: a bare number, an empty id, a second "ok", a count of zero
    // and the purchase type 7.
    bootWith({entry("ok", 60, 0, "0.99", 1), "42", entry("", 60, 0, "0.99", 1), entry("ok", 10, 0, "1", 1),
              entry("none", 0, 0, "1", 1), entry("odd", 5, 0, "1", 7), entry("v", 5, 0, "0", 0)});
    ASSERT_EQ(store()->getItems().size(), 2u);
    EXPECT_EQ(row(0)->getInfo().id, "ok");
    EXPECT_EQ(row(1)->getInfo().id, "v");
    EXPECT_EQ(log.count(sky::LogLevel::Error, "StarIap.json"), 5u);
    EXPECT_EQ(*platform->registered, (std::vector<std::string>{"ok"}));
}

TEST_F(StarStoreTest, TheShippedCatalogueOffersStarsBothWays) {
    skytest::LogCapture log;
    // No config() call here, so the game reads its own catalogue. The checks ask for at least one
    // row of each kind rather than exact numbers, which lets the catalogue change without breaking
    // the test.
    boot();
    EXPECT_EQ(log.count(sky::LogLevel::Error, "StarIap.json"), 0u);
    int video = 0, sold = 0;
    for (const StarBuyItem* item : store()->getItems())
        (item->getInfo().purchaseType == StarIapInfo::Video ? video : sold) += 1;
    EXPECT_GE(video, 1);
    EXPECT_GE(sold, 1);
    ASSERT_TRUE(platform->registered);
    EXPECT_EQ(int(platform->registered->size()), sold);
}

TEST_F(StarStoreTest, ABrokenCatalogueGivesAnEmptyStore) {
    skytest::LogCapture log;
    // The text stops in the middle of an entry, so nothing can be parsed. One error is expected
    // for the whole file, and the page must still open and close without rows.
    config("StarIap.json", "[{\"id\": ");
    boot();
    EXPECT_TRUE(store()->getItems().empty());
    EXPECT_EQ(log.count(sky::LogLevel::Error, "StarIap.json"), 1u);
    open(StarBuyView);
    EXPECT_EQ(game->topViewId(), StarBuyView);
    EXPECT_TRUE(tapPart(StarBuyView, "backBtn"));
    game->step(2);
    EXPECT_EQ(game->topViewId(), TouchView);
}

// ------------------------------------------------------------------ list

TEST_F(StarStoreTest, AShortListHangsFromTheTopWithTwentyBetweenRows) {
    bootWith(kSmall);
    const sky::ScrollView* list = NodeUtils::getScrollViewFromNode(store(), "starIapList");
    const float visible = list->getContentSize().height;
    // The content is exactly as tall as the visible area, so there is nothing to scroll.
    EXPECT_EQ(list->getInnerContainerSize().height, visible);
    EXPECT_FALSE(list->isScrollBarEnabled());
    float top = visible;
    for (size_t i = 0; i < 3; ++i) {
        const float h = row(i)->getItemHeight();
        // Positions are bottoms, measured upwards, and the gap of 20 also stands above the first
        // row. With a visible height of 1000 and rows of 200, the bottoms are 780, 560 and 340.
        EXPECT_EQ(rowY(i), top - 20.f - h) << "row " << i;
        top = rowY(i);
    }
}

TEST_F(StarStoreTest, ALongListStacksUpFromTheBottomWithTheFirstEntryOnTop) {
    std::vector<std::string> many;
    for (int i = 1; i <= 12; ++i) many.push_back(entry("p" + std::to_string(i), i, 0, "1", 1));
    bootWith(many);
    const sky::ScrollView* list = NodeUtils::getScrollViewFromNode(store(), "starIapList");
    const float h = row(0)->getItemHeight();
    EXPECT_EQ(rowY(11), 0.f);
    // The distance between rows is the height plus 20 cut to a whole number: a height of 180.5
    // gives 200, not 200.5. The last row sits at 0, so twelve such rows need a content height of
    // 2400.
    for (size_t i = 0; i + 1 < 12; ++i) EXPECT_EQ(rowY(i), rowY(i + 1) + int(h + 20.f)) << "row " << i;
    EXPECT_EQ(list->getInnerContainerSize().height, 12 * int(h + 20.f));
    // Makes sure twelve rows really overflow the visible area. If they fitted, this would no
    // longer be the long-list case.
    EXPECT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
}

// ------------------------------------------------------------------ store purchases

TEST_F(StarStoreTest, ACompletedPurchasePaysItsStarsOnceEvenWhenReportedTwice) {
    bootWith(kSmall, 7);
    open(StarBuyView);
    Heard heard({GameEvent::IapPayStarted});
    tapRow(2, "coinBuyBtn");
    EXPECT_EQ(heard.ids, (std::vector<int>{GameEvent::IapPayStarted}));
    EXPECT_TRUE(store()->isLoading());
    sky::Node* spinner = part(StarBuyView, "loadSp");
    const float before = spinner->getRotation();
    game->stepSeconds(1.25);
    // A quarter of the 5 s turn is 1.25 s, or 90 degrees. The tolerance of one degree absorbs the
    // rounding to whole frames.
    EXPECT_NEAR(spinner->getRotation() - before, 90.f, 1.f) << "a turn every 5 s";
    EXPECT_EQ(analyticsCount("iap_click"), 1);
    productsArrive();
    EXPECT_EQ(platform->payments, (std::vector<std::string>{"stars_330"}));

    storeCompletes("stars_330", "GPA.7");
    EXPECT_EQ(stars(), 7 + 330);
    EXPECT_FALSE(store()->isLoading());
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
    // The page's counter and the rows' labels share the name "starText". This checks that the new
    // total of 337 went to the counter and did not overwrite the first row's label.
    EXPECT_EQ(rowPart<sky::Text>(0, "starText")->getString(), "+60");
    EXPECT_EQ(starCounter()->getString(), "337");

    storeCompletes("stars_330", "GPA.7");  // the store says it again
    EXPECT_EQ(stars(), 7 + 330);
    EXPECT_EQ(analyticsCount("coins_gotton"), 1);
}

TEST_F(StarStoreTest, AFailedOrCancelledPurchasePaysNothingAndEndsTheWait) {
    struct Case {
        const char* name;
        bool listFails;
    } const cases[] = {{"payment", false}, {"product request", true}};
    bootWith(kSmall, 3);
    open(StarBuyView);
    // Both failures run in one game, so the second tap also proves that a failed purchase leaves
    // the store ready for another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapRow(0, "coinBuyBtn");
        ASSERT_TRUE(store()->isLoading());
        if (c.listFails) {
            PlatFormBridge::getInstance()->requestError(5, "no network");
            game->step(2);  // the request's failure ends as a payment failure one frame later
        } else {
            productsArrive();
            storeFails();
        }
        EXPECT_EQ(stars(), 3);
        EXPECT_FALSE(store()->isLoading());
    }
}

// The player sees how a purchase ended: the stars it brought, or the failure.
TEST_F(StarStoreTest, APurchaseSaysHowItEnded) {
    bootWith(kSmall, 3);
    open(StarBuyView);
    tapRow(0, "coinBuyBtn");
    productsArrive();
    storeFails();
    EXPECT_EQ(toastText(), "Purchase Fail");
    game->stepSeconds(2.0);  // the toast has gone
    // With the old message gone, the success text below can only come from the second purchase.
    EXPECT_EQ(toastText(), "");

    tapRow(2, "coinBuyBtn");
    productsArrive();
    storeCompletes("stars_330", "GPA.8");
    EXPECT_EQ(stars(), 3 + 330);
    EXPECT_EQ(toastText(), "Stars received: +330");
}

TEST_F(StarStoreTest, ACompletionForAnIdNoRowSellsPaysNothingButEndsTheWait) {
    bootWith(kSmall, 3);
    open(StarBuyView);
    tapRow(0, "coinBuyBtn");
    std::string unknown = "stars_9999";
    // Notifies the observers directly, bypassing the bridge. The payload is the address of a
    // std::string holding the id, and the checks follow without a frame because observers are
    // called during notify().
    GameSubject::getInstance()->notify(nullptr, GameEvent::IapPayComplete, &unknown);
    EXPECT_EQ(stars(), 3);
    EXPECT_FALSE(store()->isLoading());
}

TEST_F(StarStoreTest, APurchaseCompletedAfterLeavingTheStoreStillPays) {
    bootWith(kSmall, 0);
    open(StarBuyView);
    tapRow(0, "coinBuyBtn");
    EXPECT_TRUE(tapPart(StarBuyView, "backBtn")) << "the back button stays usable while waiting";
    game->step(2);
    ASSERT_FALSE(onScreen(StarBuyView));
    // The answers arrive with the page off screen, so payment must not depend on it being open.
    productsArrive();
    storeCompletes("stars_60", "GPA.8");
    EXPECT_EQ(stars(), 60);
    open(StarBuyView);
    EXPECT_FALSE(store()->isLoading()) << "every opening starts without the wait";
}

// ------------------------------------------------------------------ stars for a video

TEST_F(StarStoreTest, TheVideoRowPaysOnAFinishedVideoOnly) {
    bootWith(kSmall, 2);
    open(StarBuyView);
    // With no video ready, the tap must show the tip and start nothing. It must also leave no
    // claim behind, which the unrequested reward further down checks.
    platform->ready = false;
    sky::Node* tip = rowPart(1, "tipBg");
    const sky::Vec2 rest = tip->getPosition();
    EXPECT_EQ(rest, rowPart(1, "videoBuyBtn")->getPosition()) << "the tip waits behind the button";
    tapRow(1, "videoBuyBtn");
    EXPECT_EQ(platform->shows, 0);
    game->stepSeconds(0.5);
    EXPECT_GT(tip->getPositionY(), rest.y + 50.f) << "the not-ready tip rises above the button";
    game->stepSeconds(1.6);
    // About 2.1 s after the tap the tip is back exactly where it started, so a later tap can raise
    // it from the same place.
    EXPECT_EQ(tip->getPosition(), rest);
    ADMgr::getInstance()->adPlayComplete();  // a reward nobody here asked for
    EXPECT_EQ(stars(), 2);

    platform->ready = true;
    tapRow(1, "videoBuyBtn");
    ASSERT_EQ(platform->shows, 1);
    ADMgr::getInstance()->adPlayError(3, "closed early");
    EXPECT_EQ(stars(), 2) << "a video cut short pays nothing";

    // The failed video used up the earlier request, so a new tap is needed before a reward can
    // pay: 2 + 5 = 7.
    tapRow(1, "videoBuyBtn");
    ADMgr::getInstance()->adPlayComplete();
    EXPECT_EQ(stars(), 2 + 5);
    ADMgr::getInstance()->adPlayComplete();  // a repeated reward message
    EXPECT_EQ(stars(), 2 + 5);
}

TEST_F(StarStoreTest, OneVideoPaysOnlyTheVideoRowThatAskedForIt) {
    bootWith({entry("a", 5, 0, "0", 0), entry("b", 8, 0, "0", 0)}, 0);
    open(StarBuyView);
    platform->ready = true;
    tapRow(0, "videoBuyBtn");
    tapRow(1, "videoBuyBtn");  // the later request takes the video
    ADMgr::getInstance()->adPlayComplete();
    // The second request replaces the first instead of adding to it, so the reward is 8, not 5 or
    // 13.
    EXPECT_EQ(stars(), 8);
}

// The video's reward belongs to the player, not to the page: where the player
// is when it arrives changes nothing.
struct VideoWayCase {
    const char* name;
    bool leave;   ///< back out of the page while the video plays
    bool reopen;  ///< and come back before the reward arrives
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it, a failure would show the struct as raw bytes.
void PrintTo(const VideoWayCase& c, std::ostream* os) {
    *os << c.name;
}

// StarStoreTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class StarStoreVideo : public StarStoreTest, public ::testing::WithParamInterface<VideoWayCase> {};

TEST_P(StarStoreVideo, AWatchedVideoPaysItsRowOnce) {
    const VideoWayCase& c = GetParam();
    bootWith(kSmall, 2);
    open(StarBuyView);
    platform->ready = true;
    tapRow(1, "videoBuyBtn");
    ASSERT_EQ(platform->shows, 1);
    // The amount owed is held by StarIapMgr, not by the page, which is what lets the reward
    // survive leaving it.
    EXPECT_EQ(StarIapMgr::getInstance()->getPendingVideoStars(), 5);
    if (c.leave) {
        ASSERT_TRUE(tapPart(StarBuyView, "backBtn"));
        game->stepSeconds(kPopupSettle);
        ASSERT_FALSE(onScreen(StarBuyView));
    }
    if (c.reopen) open(StarBuyView);
    ADMgr::getInstance()->adPlayComplete();
    game->step();
    EXPECT_EQ(stars(), 2 + 5);
    ADMgr::getInstance()->adPlayComplete();  // a repeated reward message
    EXPECT_EQ(stars(), 2 + 5);
    EXPECT_EQ(analyticsCount("coins_gotton"), 1);
    // The claim is cleared by the payment, so the repeated message had nothing left to pay.
    EXPECT_EQ(StarIapMgr::getInstance()->getPendingVideoStars(), 0);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(WhereThePlayerIs, StarStoreVideo,
                         ::testing::Values(VideoWayCase{"OnThePage", false, false},
                                           VideoWayCase{"LeftThePage", true, false},
                                           VideoWayCase{"LeftAndCameBack", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ in and out

TEST_F(StarStoreTest, TheHudStarButtonOpensTheStoreOverAHiddenBattle) {
    bootWith(kSmall, 12);
    Heard heard({GameEvent::FullPageOpened, GameEvent::FullPageClosed});
    ASSERT_TRUE(tapPart(HudView, "plusBtn"));
    game->step(2);
    EXPECT_EQ(game->topViewId(), StarBuyView);
    EXPECT_EQ(heard.ids, (std::vector<int>{GameEvent::FullPageOpened}));
    EXPECT_FALSE(ViewMgr::getInstance()->getViewFromCache(HudView)->isVisible());
    EXPECT_FALSE(ViewMgr::getInstance()->getViewFromCache(TouchView)->isVisible());
    EXPECT_EQ(GameData::getInstance()->gameState, Paused);
    EXPECT_EQ(starCounter()->getString(), "12");
    // 12 + 988 reaches 1,000, which checks the thousands separator and also that an open page
    // follows a change made elsewhere, without waiting for a frame.
    GameMgr::getInstance()->addStar(988);
    EXPECT_EQ(starCounter()->getString(), "1,000");

    ASSERT_TRUE(tapPart(StarBuyView, "backBtn"));
    game->step(2);
    EXPECT_FALSE(onScreen(StarBuyView));
    EXPECT_EQ(heard.ids, (std::vector<int>{GameEvent::FullPageOpened, GameEvent::FullPageClosed}));
    EXPECT_TRUE(ViewMgr::getInstance()->getViewFromCache(HudView)->isVisible());
    // The battle was paused while the page covered it. Closing the page has to resume it, or the
    // player would return to a frozen game.
    EXPECT_EQ(GameData::getInstance()->gameState, Running);
}

TEST_F(StarStoreTest, TheBackKeyLeavesLikeTheBackButton) {
    bootWith(kSmall);
    open(StarBuyView);
    // Starts listening only after the page is open, so the count of one covers the closing alone
    // and would reveal a second close event.
    Heard heard({GameEvent::FullPageClosed});
    game->backKey();
    game->step(2);
    EXPECT_FALSE(onScreen(StarBuyView));
    EXPECT_EQ(heard.count(GameEvent::FullPageClosed), 1);
}

}  // namespace
