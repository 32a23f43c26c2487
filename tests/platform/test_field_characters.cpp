// The check of a window's fields before its OK stores them in a Windows-1252 file: each kind of
// field, named by its label, shown on its tab with the focus; fields the files never get are left.
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "platform/gui/field_characters.h"

using namespace kvist;

namespace {

// A dialog of two tabs: "Nr." and an editable "Gruppe" list on the first, notes, a read-only field
// and a grid of "Tekst" lines on the second, and the program's own grid of two lines.
struct Feltvindue {
    QDialog d;
    QTabWidget* faner = new QTabWidget(&d);
    QLineEdit* nr = new QLineEdit;
    QComboBox* gruppe = new QComboBox;
    QPlainTextEdit* noter = new QPlainTextEdit;
    QLineEdit* vist = new QLineEdit;
    QTableWidget* linjer = new QTableWidget(2, 1);
    TImpStringgrid* gitter = new TImpStringgrid;
    Feltvindue() {
        auto* side1 = new QWidget;
        auto* form = new QFormLayout(side1);
        auto* lblNr = new QLabel(QStringLiteral("&Nr.:"));
        lblNr->setBuddy(nr);
        form->addRow(lblNr, nr);
        gruppe->setEditable(true);
        form->addRow(QStringLiteral("&Gruppe:"), gruppe);
        auto* side2 = new QWidget;
        auto* lag = new QVBoxLayout(side2);
        noter->setAccessibleName(QStringLiteral("Noter"));
        lag->addWidget(noter);
        vist->setReadOnly(true);
        lag->addWidget(vist);
        linjer->setHorizontalHeaderLabels({QStringLiteral("Tekst")});
        lag->addWidget(linjer);
        gitter->setColCount(2);
        gitter->setRowCount(3);
        gitter->setCells(1, 0, QStringLiteral("Beskrivelse"));
        lag->addWidget(gitter);
        faner->addTab(side1, QStringLiteral("Generelt"));
        faner->addTab(side2, QStringLiteral("Mere"));
        (new QVBoxLayout(&d))->addWidget(faner);
        d.show();
    }
};

} // namespace

TEST(FeltTegnTest, TheFirstFieldHoldingACharacterTheFilesCannotHoldIsNamedAndShown) {
    const QString l = QString::fromUtf8("\u0141");
    const QString tegn = QString::fromUtf8(" må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme.");
    struct Sag {
        const char* hvad;
        std::function<QWidget*(Feltvindue&)> fyld; // fills the field, gives the widget that gets the focus
        QString besked;
        int fane;
    };
    const std::vector<Sag> sager = {
        {"line", [&](Feltvindue& v) { v.nr->setText("A" + l); return static_cast<QWidget*>(v.nr); },
         "Feltet \"Nr.\"" + tegn, 0},
        {"editable list", [&](Feltvindue& v) { v.gruppe->setEditText(l + "gruppe"); return static_cast<QWidget*>(v.gruppe); },
         "Feltet \"Gruppe\"" + tegn, 0},
        {"notes", [&](Feltvindue& v) { v.noter->setPlainText("a\nb" + l); return static_cast<QWidget*>(v.noter); },
         "Feltet \"Noter\"" + tegn, 1},
        {"table", [&](Feltvindue& v) { v.linjer->setItem(1, 0, new QTableWidgetItem(l)); return static_cast<QWidget*>(v.linjer); },
         "Feltet \"Tekst\" i linje 2" + tegn, 1},
        {"program's grid", [&](Feltvindue& v) { v.gitter->setCells(1, 2, "x" + l); return static_cast<QWidget*>(v.gitter); },
         "Feltet \"Beskrivelse\" i linje 2" + tegn, 1},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.hvad);
        Feltvindue v;
        v.vist->setText(QString::fromUtf8("/home/\u0141ukasz")); // read-only: no file gets it
        ScriptetSvarer stille;
        EXPECT_TRUE(FelterKanGemmes(&v.d, stille));
        EXPECT_TRUE(stille.spurgt().empty());
        v.faner->setCurrentIndex(1 - s.fane);
        QWidget* felt = s.fyld(v);
        ScriptetSvarer svar;
        EXPECT_FALSE(FelterKanGemmes(&v.d, svar, QStringLiteral("Titel")));
        EXPECT_EQ(svar.beskeder().join(u'|').toStdString(), s.besked.toStdString());
        EXPECT_EQ(svar.spurgt().back().titel, "Titel");
        EXPECT_EQ(v.faner->currentIndex(), s.fane);
        QWidget* fokus = v.d.focusWidget();
        EXPECT_TRUE(fokus == felt || (fokus && fokus->parentWidget() == felt) || (fokus && fokus->focusProxy() == felt))
            << (fokus ? fokus->metaObject()->className() : "none");
    }
}
