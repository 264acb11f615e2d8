#pragma once

#include "data/Database.h"
#include "platform/core/HttpReply.h"
#include "ui/AppScreen.h"
#include "ui/ModalPopup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quillora {

struct AppContext;
struct FacebookEvent;
class ImageButton;
struct QuizKind;
class RateUsPopup;

// The result of a finished quiz: its time and score, folded once into the
// statistics row of its kind in the working copy's Results table, with the
// ways on (take the same quiz again, the statistics), the share row and the
// bottom bar. Before anything else its create step counts the result for the
// rate-us popup, which then stands over the screen.
//
// The share row shares the result: a text with the score and the time on
// Twitter or by e-mail, the project's page through Facebook. Every share first
// tests that the network is up; while that test runs the screen takes no touch
// and no key. Outcomes are told in the message popup, whose OK (Enter, Escape)
// makes both the Facebook and the Twitter button ready again.
//
// It is opened only when a quiz ends, so each build counts one finished quiz;
// every way out discards it, so the next quiz builds it afresh.
class QuizResult final : public AppScreen {
public:
    explicit QuizResult(AppContext& app);
    ~QuizResult() override;

    // "Learning Hebrew with Quillora! I Scored 85% on the name quiz in 1:15, Give it a try! " and the link.
    static std::string shareText(std::int64_t score, std::int64_t seconds, const QuizKind& kind, const std::string& link);

    static constexpr std::string_view kNetworkDownMessage = "Please check your internet connectivity as it seems to be down.";
    static constexpr std::string_view kPostedMessage = "Your message has been posted successfully.";
    static constexpr std::string_view kAlreadyPostedMessage = "You have already posted this result. Take another quiz to post new result.";
    static constexpr std::string_view kCancelledMessage = "You have cancelled the message.";
    static constexpr std::string_view kMailMessage = "Check your email configuration to be sure that it is set up properly.";

protected:
    void onBuild(const SceneParams&) override;
    void onExit() override;
    void onDestroy() override;

private:
    void addLines(const std::optional<std::int64_t>& seconds, const std::optional<std::int64_t>& score);
    void addLine(const std::string& name, const std::string& label, const std::string& value, float centreY);
    void countInStatistics(std::int64_t seconds, double percentage, std::int64_t score);
    void addButtons();
    void addShareRow();

    // The three share paths, each after the connectivity test.
    void shareOnFacebook();
    void shareOnTwitter();
    void shareByEmail();
    void facebookPath();
    void twitterPath();
    void emailPath();
    void testConnectivity(void (QuizResult::*then)());
    void probeEnded(bool responded, void (QuizResult::*then)());
    std::optional<std::string> buildShareText() const;
    void showMessage(std::string_view message);
    void closeMessage();

    class ShareListener;
    friend class ShareListener;
    void twitterSuccess(const std::string& name);
    void twitterCancel();
    void twitterFailed();
    void facebookEvent(const FacebookEvent& event);

    // The working copy, open from the create step to the exit step; none when it cannot be opened.
    std::optional<Database> m_database;
    std::unique_ptr<RateUsPopup> m_rateUs;
    ImageButton* m_takeAgain = nullptr;
    ImageButton* m_viewStatistics = nullptr;

    // What is shared: the result on screen, when it could be read.
    std::optional<std::int64_t> m_score;
    std::optional<std::int64_t> m_seconds;
    // Set on every entry: a share passes its flag once, until OK on a message popup.
    bool m_facebookShareReady = true;
    bool m_twitterShareReady = true;
    int m_tweetsPostedCount = 0;
    std::optional<ModalPopup> m_messagePopup;
    // The connectivity test under way, with the layer that holds every touch meanwhile.
    std::optional<JobId> m_probe;
    std::optional<TimerId> m_probeTimeout;
    DisplayObject* m_probeShield = nullptr;
    // Hears Twitter and Facebook for this visit; dropped when the screen goes.
    std::shared_ptr<ShareListener> m_listener;
};

}
