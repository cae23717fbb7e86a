#pragma once
// Inside the platform layer: the print set-up form, open to the platform's
// own tests.
#include "platform/printer.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QRadioButton;

namespace platform
{

/// The print set-up form: the printer (or a PDF file), its paper and the
/// orientation; its accept button says that the choice is taken over, for
/// nothing is printed here.
class PrinterSetupForm : public QDialog
{
  public:
    PrinterSetupForm(const PrinterSetup& setup, const QString& title);
    /// The choice as the form shows it (the copies and the PDF file as they were).
    PrinterSetup chosen() const;

    QComboBox* printers = nullptr; ///< the print system's queues, then "PDF-Datei"
    QComboBox* papers = nullptr;   ///< the papers of the chosen printer
    QRadioButton* upright = nullptr;
    QRadioButton* across = nullptr;
    QDialogButtonBox* buttons = nullptr;

  private:
    /// Fills the paper list for the printer chosen, keeping the paper shown
    /// when the printer has it.
    void fillPapers(double widthMm, double heightMm);

    PrinterSetup setup_;
};

} // namespace platform
