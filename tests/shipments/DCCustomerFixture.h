#pragma once

#include "CaseLabel.h"
#include "ComboPick.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "TestOutput.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxList.h"
#include "controls/grid/KelGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/Twips.h"
#include "shipments/DCCost.h"
#include "shipments/DC_Customer.h"
#include "shipments/EditMode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Texts in the failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// What a test's cost engine was asked, in order, and the flags it answers the capacity check with.
struct RecordingEngine : TransportCostEngine
{
    QStringList calls;
    TransportCheck answer;
    double transportQty = 0;
    double costQty = 0;

    void InitTransportCost(qint64 code, qint64 master, qint64 priceList) override
    {
        calls << QStringLiteral("Init %1 %2 %3").arg(code).arg(master).arg(priceList);
        DCTransportLine line;
        line.TRANS_Code = qint32(code);
        line.DCPL_Code = qint32(priceList);
        ma_TransportLines.assign(1, line);
    }
    TransportCheck CheckTransportCost(double dropOff, const QString& rule) override
    {
        calls << QStringLiteral("Check %1 %2").arg(dropOff).arg(rule);
        return answer;
    }
    bool GenerateTransportCost() override
    {
        calls << QStringLiteral("Transport");
        return true;
    }
    bool GenerateSurchargeCost() override
    {
        calls << QStringLiteral("Surcharge");
        return true;
    }
    void UpdateTotalCost() override { calls << QStringLiteral("Total"); }
    double GetTotalCost(bool, double, double& manual, bool) override
    {
        calls << QStringLiteral("TotalCost");
        return manual;
    }
    void PropagateTotalQty(double qT, double trailer, double qC, double cost) override
    {
        calls << QStringLiteral("Propagate %1 %2 %3 %4").arg(qT).arg(trailer).arg(qC).arg(cost);
    }
    double GetTotalQty(bool transport) override { return transport ? transportQty : costQty; }
    int GetMostExpensiveTransportLine() override { return 0; }
    void UpdatePriceTrailer(int line, double qty, const QString& country, const QString& zip) override
    {
        calls << QStringLiteral("Trailer %1 %2 %3 %4").arg(line).arg(qty).arg(country, zip);
    }
    void UpdateTransportCost(qint64 code) override { calls << QStringLiteral("Rows %1").arg(code); }
    void UpdateTransportCost_all(double dropOff, const QString& rule) override
    {
        calls << QStringLiteral("Rows all %1 %2").arg(dropOff).arg(rule);
    }
};

// Answers the modal windows a step opens, one step per window, in order.
class ModalSteps
{
public:
    using Step = std::function<void(QWidget*)>;
    ModalSteps()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    void then(Step step) { m_steps.push_back(std::move(step)); }
    int pending() const { return int(m_steps.size()); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled || m_steps.empty())
            return;
        m_handled = modal;
        Step step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        step(modal);
    }
    QTimer m_timer;
    std::vector<Step> m_steps;
    // Cleared when the dialog goes, so that the next one made at its address is seen.
    QPointer<QWidget> m_handled;
};

// A customer-shipment editor set up as the shipment list sets it up, in a window of a test host,
// on a fresh demo database. Boxes are answered by a script; a program end is recorded.
struct CustomerEditor
{
    struct Options
    {
        QString language = QStringLiteral("E");
        QString dcCode = QStringLiteral("BRS");
        QString dcName = QStringLiteral("Brissonac");
        QString login = QStringLiteral("demo");
        QStringList extraSql;
        bool engine = true;
    };

    CustomerEditor() : CustomerEditor(Options()) {}
    explicit CustomerEditor(const Options& options)
        : t([&] {
              TestDatabase::Options o;
              o.extraSql = options.extraSql;
              return o;
          }())
    {
        host.resize(Twips::toPixelsX(10230), Twips::toPixelsY(10440));
        editor = new DC_Customer(&host);
        if (options.engine) {
            auto recording = std::make_unique<RecordingEngine>();
            engine = recording.get();
            editor->setTransportCostEngine(std::move(recording));
        }
        editor->setVisible(false);
        editor->setKelDb(&t.db());
        editor->setLanguage_Code(options.language);
        editor->setU_Code(1);
        editor->setLoginName(options.login);
        editor->SetReconnectParams(t.server(), t.database(), TestDatabase::user(), QString(),
                                   QStringLiteral("EXT_SMP"));
        editor->setDC_Code(options.dcCode);
        editor->setDC_name(options.dcName);
        editor->Load_Q_Com();
        host.show();
    }

    // The list's opening of a transaction: the mode, the day, the code, shown, then InitControl.
    void open(const char* mode, qint64 code, QDate day = QDate(2024, 6, 3))
    {
        Shipments::EditMode = QString::fromLatin1(mode);
        editor->setShippingDay(day);
        editor->setTRANS_Code(code);
        editor->setVisible(true);
        editor->InitControl();
        QApplication::processEvents();
        if (engine)
            engine->calls.clear();
    }

    static QString key(KelCombobox* combo)
    {
        KelComboItem* item = combo->SelectedItem();
        return item ? item->Key().toText() : QString();
    }
    static QStringList keys(KelCombobox* combo)
    {
        QStringList list;
        for (int i = 1; i <= combo->Count(); ++i)
            list << combo->ComboItems(i)->Key().toText();
        return list;
    }
    static QStringList entries(const QComboBox* combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

    // The user opens the list with its button and clicks the entry of that key.
    void pick(KelCombobox* combo, const QString& wanted) { pickComboEntry(combo, wanted); }
    void click(QWidget* w)
    {
        // Near the start of its text, which stands right of the box or, right to left, left of it.
        const int x = w->layoutDirection() == Qt::RightToLeft ? w->width() - 6 : 4;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, w->height() / 2));
        QApplication::processEvents();
    }
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void typePostCode(const QString& text)
    {
        cbo_postCode()->setFocus();
        cbo_postCode()->lineEdit()->selectAll();
        QTest::keyClick(cbo_postCode()->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(cbo_postCode()->lineEdit(), text);
    }
    QComboBox* cbo_postCode() { return editor->cbo_postCode; }

    // Where the focus is in the host window, also while another window is active.
    QWidget* focused() { return host.focusWidget(); }

    // The editor's whole window, for review; the texts its controls cannot show whole.
    QStringList screenshot(const QString& name)
    {
        QApplication::processEvents();
        return saveScreenShot(editor, name);
    }

    MessageBox::Script boxes;
    ProgramEnd::Observer ended;
    TestDatabase t;
    QWidget host;
    DC_Customer* editor = nullptr;
    RecordingEngine* engine = nullptr;
};
