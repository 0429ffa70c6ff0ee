// A bare report window for the report procedures: the report control "VSPrinter" and the
// controls "cmdBegin", "cmdExit" and "lblProcess", placed as a report window places them.
#pragma once

#include "report/ReportControl.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

struct PrintTestWindow {
    PrintTestWindow() {
        form.setObjectName("frmTestReport");
        control = new report::ReportControl(&form);
        control->setObjectName("VSPrinter");
        control->setGeometry(17, 8, 582, 313);
        cmdBegin = new QPushButton("&Begin", &form);
        cmdBegin->setObjectName("cmdBegin");
        cmdBegin->setGeometry(491, 339, 58, 24);
        cmdExit = new QPushButton("E&xit", &form);
        cmdExit->setObjectName("cmdExit");
        cmdExit->setGeometry(556, 339, 46, 24);
        lblProcess = new QLabel(&form);
        lblProcess->setObjectName("lblProcess");
        lblProcess->setGeometry(19, 340, 276, 18);
        lblProcess->hide();
    }

    QWidget form;
    report::ReportControl* control;
    QPushButton* cmdBegin;
    QPushButton* cmdExit;
    QLabel* lblProcess;
};
