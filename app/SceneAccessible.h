// The scene as assistive technology sees it: a picture named "Szene", described by its words.
#pragma once

class QWidget;

// Makes widget the scene for assistive technology. Its description is read from the view state
// whenever it is asked for, so that the handlers still change nothing but the view state.
void MakeSceneAccessible(QWidget* widget);
