#pragma once

// The main window over a set from the standard chart with a cash sale posted, on its journal page:
// the fixture of the journal page's tests in the real window.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist::test {

// A set from the standard chart with a cash sale of 1.000,00 posted, opened at the window's first
// showing, today 30 June 2025, the journal page shown.
class KassekladdeVejTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        mappe = lavRegnskab(QStringLiteral("Kladdefirma"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        visKladdesiden();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TfrmKladde* form() { return window->KladdeSide(); }
    TKladde& kladde() { return window->kladde(); }
    QWidget* editor() { return grid()->InplaceEditor(); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : editor(), key, mods);
    }
    void skriv(const char* tekst) { QTest::keyClicks(editor(), QString::fromUtf8(tekst)); }
    QString hint() { return window->findChild<QLabel*>(QStringLiteral("stbMainPanel0"))->text(); }

    QString mappe;
};

// The keys a hint names: "Vis liste: F9." gives F9; "+/- mindsker/øger." gives "+/-".

} // namespace kvist::test
