#pragma once

#include "controls/toolbar/IconLibrary.h"
#include "controls/toolbar/ToolbarControl.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

// The search pop-up's definition: one face "0", language rule "QE/BAC", buttons H, I and T at
// positions A, B and L.
inline const QString SearchDefinition = QStringLiteral("001EESFGIDRW®07028®QE/BAC®AHHBIILTT");

// Uses the icon library the build made for as long as it lives.
class BuildIconLibrary
{
public:
    BuildIconLibrary() : m_previous(IconLibrary::defaultPath())
    {
        IconLibrary::setDefaultPath(QStringLiteral(KEL_TEST_ICON_LIBRARY));
    }
    explicit BuildIconLibrary(const QString& path) : m_previous(IconLibrary::defaultPath())
    {
        IconLibrary::setDefaultPath(path);
    }
    ~BuildIconLibrary() { IconLibrary::setDefaultPath(m_previous); }
    BuildIconLibrary(const BuildIconLibrary&) = delete;
    BuildIconLibrary& operator=(const BuildIconLibrary&) = delete;

private:
    QString m_previous;
};

// A toolbar as a host sets it up: created, Load_Q_Com run with the build's icon library, shown.
class ToolbarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar = std::make_unique<ToolbarControl>();
        bar->resize(800, 46);
        ASSERT_TRUE(bar->Load_Q_Com());
        bar->show();
        QApplication::processEvents();
    }

    void TearDown() override { bar.reset(); }

    // Parses the definition for the key and displays the face.
    bool show(const QString& definition, const QString& key = QStringLiteral("001"),
              const QString& face = QStringLiteral("0"))
    {
        return bar->SetToolbarInfoStringParameters(definition, key) && bar->DisplayFace(face);
    }

    // The bar as one text: a button's icon name (its key less "_") per slot, "." for a placeholder.
    QString layout() const
    {
        QString text;
        for (const ButtonBarButton* button : bar->toolbar->buttons())
            text += button->ButtonStyle() == ButtonBarButton::Placeholder ? QStringLiteral(".")
                                                                          : button->Key().mid(1);
        return text;
    }

    ButtonBarButton* button(const QString& key) const { return bar->toolbar->buttonByKey(key); }

    BuildIconLibrary library;
    std::unique_ptr<ToolbarControl> bar;
};
