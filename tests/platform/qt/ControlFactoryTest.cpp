/*
 * Builds the exercise window through QtControlFactory and checks what the factory makes: the
 * parent, pixel place, visibility, accessible name and role of its controls. The fixture makes the
 * form and its background panel before every test, since the other controls are created on one of
 * the two. Its two makers give null pointers, which the factory has to turn into a Failure. The
 * last test dresses the window with the sample lesson's pictures, grabs it and saves the shot as a
 * PNG file.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>

#include <memory>

#include "QtTestSupport.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtChoiceButton.h"
#include "platform/qt/QtControlFactory.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtSpeechPanel.h"
#include "platform/qt/QtVideoPlayer.h"
#include "screen/DesignedLayout.h"
#include "support/CPictureClip.h"

namespace drillbook::platform {
namespace {

using namespace testing;

const std::string kSample = DRILLBOOK_TEST_DATA "/../../lessons/sample/";

// The exercise window as the factory makes it, in its designed layout.
class ControlFactoryTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared: the form needs the factory and the
    // background needs the form. The second maker gives a null pointer, as RecognizerFor does.
    ControlFactoryTest()
        : factory([this](QWidget* form) { return RecognizerFor(form); },
                  [] { return std::unique_ptr<MMControl>(); }),
          form(factory.CreateForm(layout::kForm)),
          background(factory.CreateButtonPanel(*form, layout::kBackground)) {}

    // Notes the widget the factory passes, then gives nothing, so a test can see both that the
    // maker was called and how the factory takes a null.
    std::unique_ptr<SpeechRecognizer> RecognizerFor(QWidget* form) {
        recognizerParent = form;
        return nullptr;
    }
    // The cast to a reference throws std::bad_cast if the factory made another type, so no test
    // goes on with a null pointer from the cast.
    QWidget* FormWidget() { return dynamic_cast<QtFormWindow&>(*form).Widget(); }
    QWidget* BackgroundWidget() { return dynamic_cast<QtButtonPanel&>(*background).Widget(); }

    QWidget* recognizerParent = nullptr;
    QtControlFactory factory;
    std::unique_ptr<FormWindow> form;
    std::unique_ptr<ButtonPanel> background;
};

TEST_F(ControlFactoryTest, ControlsLieInTheWindowOrOnTheBackgroundAtTheirDesignedPlaces) {
    EXPECT_EQ(FormWidget()->size(), QSize(438, 269));
    EXPECT_EQ(background->Left(), 56);
    EXPECT_EQ(background->Width(), 272);

    const auto question = factory.CreateChoiceButton(*form, layout::kQuestion);
    const auto speech = factory.CreateSpeechPanel(*form, layout::kSpeechPanel);
    const auto video = factory.CreateVideoPlayer(*background, layout::kVideo);
    const auto cover = factory.CreateImage(*background, layout::kSet2Cover);
    const auto prompt = factory.CreateLabel(*background, layout::kPrompt);
    struct Row {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect pixels;
        bool visible;
        // What a screen reader calls it: never the designed name; pictures the lesson does
        // not describe and a label without a caption go unnamed.
        const char* spoken;
    };
    const Row rows[] = {
        {"btnQues", dynamic_cast<QtChoiceButton&>(*question).Widget(), FormWidget(),
         QRect(338, 14, 86, 30), true, "Question"},
        {"SpeechPanel", dynamic_cast<QtSpeechPanel&>(*speech).Widget(), FormWidget(),
         QRect(352, 229, 75, 24), true, "Speech"},
        {"Orvmovie", dynamic_cast<QtVideoPlayer&>(*video).Widget(), BackgroundWidget(),
         QRect(155, 136, 68, 34), true, "Introduction video"},
        {"imgSet2Cover", dynamic_cast<QtImage&>(*cover).Widget(), BackgroundWidget(),
         QRect(20, 90, 59, 16), false, ""},
        {"lblPrompt", dynamic_cast<QtLabel&>(*prompt).Widget(), BackgroundWidget(),
         QRect(222, 142, 26, 25), true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        EXPECT_EQ(row.widget->objectName().toStdString(), row.name);
        EXPECT_EQ(row.widget->parentWidget(), row.parent);
        EXPECT_EQ(row.widget->geometry(), row.pixels);
        // This test never shows the window, and under a hidden parent isVisible() is false for
        // every control; isHidden() tells whether the control itself was hidden.
        EXPECT_EQ(!row.widget->isHidden(), row.visible);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row.widget)->text(QAccessible::Name),
                  row.spoken);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(BackgroundWidget())->text(QAccessible::Name),
              "Exercise");
    // Screen readers learn what each custom-painted control is.
    const auto role = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->role();
    };
    // The indexes follow the table above: 0 is the choice button, 1 the speech panel and 3 the
    // cover picture.
    EXPECT_EQ(role(rows[0].widget), QAccessible::Button);
    EXPECT_EQ(role(rows[1].widget), QAccessible::Grouping);
    EXPECT_EQ(role(BackgroundWidget()), QAccessible::Grouping);
    EXPECT_EQ(role(rows[3].widget), QAccessible::Graphic);
    // Controls in the window are addressed in pixels, those on the background in twips.
    EXPECT_EQ(question->Left(), 338);
    // The table has the video at pixel 155 of the background; at 15 twips to the pixel that is 155
    // x 15 = 2325.
    EXPECT_EQ(video->Left(), 2325);
}

TEST_F(ControlFactoryTest, TheRecogniserAndSoundComeFromTheMakersGiven) {
    EXPECT_THROW(factory.CreateSpeechRecognizer(*form), Failure);
    // Checked after the throw: the maker was reached, with the form's own widget, before the
    // factory failed.
    EXPECT_EQ(recognizerParent, FormWidget());
    EXPECT_THROW(factory.CreateMMControl(*form, layout::kAudio), Failure);
}

TEST_F(ControlFactoryTest, AScreenshotOfTheSampleLayout) {
    QtWindowSystem& system = factory.System();
    // In twips: 9600 / 15 = 640 and 7200 / 15 = 480, the size in pixels that the shot must have.
    form->Move(0, 0, 9600, 7200);
    form->SetPicture(system.LoadPicture(kSample + "pictures/background.png"));
    background->SetLeft(0);
    background->SetTop(0);
    background->SetWidth(640);
    background->SetHeight(480);
    background->SetBackdrop(form->GetPicture(), 640, 480, 0, 0, 1);
    // The picture names given to AddButton below are relative to this folder, so it is set first.
    background->SetBaseFolder(kSample + "pictures");
    background->BeginPage("Form1");
    background->AddButton("btnSet1", "109,set1.png,20,120");
    background->AddButton("btnCheckBox1", "109,check.png,340,150");
    background->AddButton("btnNext", "109,next.png,500,330");
    background->EndPage();
    background->ShowPage("Form1");
    background->SetTextFont(1);
    background->SetTextFontSize(18);
    background->SetTextFontBold(true);
    background->DrawText(150, 20, "Drillbook sample lesson");
    const auto photo = factory.CreateImage(*background, layout::kPhoto);
    photo->SetPicture(system.LoadPicture(kSample + "pictures/photo.png"));
    const auto answer = factory.CreateChoiceButton(*form, layout::kAnswers[0]);
    answer->SetLeft(380);
    answer->SetTop(140);
    answer->SetWidth(236);
    answer->SetHeight(40);
    // Cuts from the window picture the very rectangle the button covers, 236 x 40 at (380, 140),
    // so these numbers must change together with the four setters above.
    answer->SetButtonPicture(
        CPictureClip().CreatePictureClip(form->GetPicture()->Handle(), 380, 140, 236, 40));
    answer->SetCaption("At the ticket office");
    const auto speech = factory.CreateSpeechPanel(*form, layout::kSpeechPanel);
    speech->SetLeft(380);
    speech->SetTop(372);
    speech->SetWidth(236);
    speech->SetHeight(32);
    speech->InitPanel(kSample + "scripts", form->GetPicture(), true);
    speech->SetShowFeedback(true);
    speech->SetFeedbackText("Not Understood");
    form->SetVisible(true);

    const QImage shot = Shot(*FormWidget());
    EXPECT_EQ(shot.size(), QSize(640, 480));
    ASSERT_TRUE(QDir().mkpath(DRILLBOOK_TEST_ARTIFACTS));
    const QString path = DRILLBOOK_TEST_ARTIFACTS "/sample-layout.png";
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    // The answer button blends into the window picture at its corner.
    EXPECT_EQ(shot.pixelColor(381, 141), QColor::fromRgba(form->GetPicture()->Pixel(381, 141)));
}

}  // namespace
}  // namespace drillbook::platform
