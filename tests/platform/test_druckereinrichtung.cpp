// The print set-up form. It used to be the print dialog itself: its accept
// button read "Drucken" and it offered page ranges, though it only sets the
// printer up, and the paper chosen in it was dropped. Now it asks for the
// printer (or a PDF file), the paper and the orientation, its accept button
// says that the choice is taken over, and the paper is kept and used.
#include "platform/printer.h"
#include "platform/printer_p.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

TEST(Druckereinrichtung, TheFormSetsUpPrinterPaperAndOrientationAndSaysSo)
{
    platform::PrinterSetup setup; // a PDF file on A4
    setup.pdfFile = QStringLiteral("/tmp/x.pdf");
    platform::PrinterSetupForm form(setup, QStringLiteral("Druckereinrichtung"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Druckereinrichtung"));
    // No page range, no copies: nothing of a print is asked here.
    EXPECT_TRUE(form.findChildren<QSpinBox*>().isEmpty());
    QStringList knoepfe;
    for (QAbstractButton* b : form.buttons->buttons())
        knoepfe << b->text();
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Übernehmen"), QStringLiteral("Abbrechen")}));
    // The PDF file is the last entry and chosen; A4 upright is shown.
    EXPECT_EQ(form.printers->currentIndex(), form.printers->count() - 1);
    EXPECT_EQ(form.printers->currentText(), QStringLiteral("PDF-Datei"));
    EXPECT_TRUE(form.upright->isChecked());
    EXPECT_EQ(form.papers->currentData().toSizeF(), QSizeF(210, 297));

    // A3 across is taken over as chosen.
    const int a3 = form.papers->findText(QStringLiteral("A3"));
    ASSERT_GE(a3, 0);
    form.papers->setCurrentIndex(a3);
    form.across->setChecked(true);
    const platform::PrinterSetup c = form.chosen();
    EXPECT_TRUE(c.printerName.isEmpty());
    EXPECT_EQ(c.pdfFile, setup.pdfFile);
    EXPECT_DOUBLE_EQ(c.paperWidthMm, 297);
    EXPECT_DOUBLE_EQ(c.paperHeightMm, 420);
    EXPECT_EQ(c.orientation, 2);

    // The paper is used for the page: A3 less the 5 mm border, across.
    platform::PrintJob job(c);
    ASSERT_TRUE(job.isValid());
    EXPECT_EQ(job.mmWidth(), 410);
    EXPECT_EQ(job.mmHeight(), 287);
}

TEST(Druckereinrichtung, AKeptPaperOpensChosenAndTheCopiesAndOrientationStay)
{
    // Set up once, the form opened again shows what was chosen: the paper is
    // not reset to A4, the orientation stays, and the copies the print
    // dialog set are handed back untouched, since the form does not ask for them.
    const struct {
        const char* name;
        double breite, hoehe;
        int ausrichtung;
    } faelle[] = {
        {"A3", 297, 420, 2},
        {"Letter", 215.9, 279.4, 1},
        {"Letter", 215.9, 279.4, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.ausrichtung == 2 ? " across" : " upright"));
        platform::PrinterSetup setup;
        setup.pdfFile = QStringLiteral("/tmp/x.pdf");
        setup.paperWidthMm = f.breite;
        setup.paperHeightMm = f.hoehe;
        setup.orientation = f.ausrichtung;
        setup.copies = 3;
        platform::PrinterSetupForm form(setup, QStringLiteral("Druckereinrichtung"));
        EXPECT_TRUE(form.papers->currentText().startsWith(QString::fromLatin1(f.name)))
            << form.papers->currentText().toStdString();
        EXPECT_EQ(form.papers->currentData().toSizeF(), QSizeF(f.breite, f.hoehe));
        EXPECT_EQ(form.across->isChecked(), f.ausrichtung == 2);
        const platform::PrinterSetup c = form.chosen();
        EXPECT_DOUBLE_EQ(c.paperWidthMm, f.breite);
        EXPECT_DOUBLE_EQ(c.paperHeightMm, f.hoehe);
        EXPECT_EQ(c.orientation, f.ausrichtung);
        EXPECT_EQ(c.copies, 3);
        EXPECT_EQ(c.pdfFile, setup.pdfFile);
    }
}
