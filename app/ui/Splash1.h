#pragma once

#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QDialog>

class QLabel;

// The splash screen: shown modally once per run while the start screen loads. It
// closes itself after two timed pauses that begin once it has been drawn; nothing the
// user does closes it earlier, and nothing it waits for can fail to come.
class Splash1 : public QDialog
{
    Q_OBJECT
public:
    Splash1(const ProgramFolder& folder, const Seams& seams, QWidget* parent = nullptr);

    static constexpr int DesignWidth = 7935;
    static constexpr int DesignHeight = 3930;

    bool finished() const { return m_finished; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void startPauses();

    ProgramFolder m_folder;
    Seams m_seams;
    bool m_started = false;
    bool m_finished = false;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};
