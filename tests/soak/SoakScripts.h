#pragma once
// Five short training scripts for the week-long run: every figure type, with and without a
// backdrop, each script playing for a few virtual seconds.
#include <QByteArray>

inline constexpr const char* SoakScripts[5] = {
    // Rectangle shrinking, intro dot round a square, a picture.
    "[Settings]\nObjectType=7\nBackColor=0\nSmallPause=300\n"
    "[Shrink]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\nColor=15790320\n"
    "SecondColor=1052688\nDirection=1\nSizeStep=8\nTmSizeStep=30\nMode=1\n"
    "[Track]\nObjectType=2\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=700\nHeight=560\n"
    "Color=5913118\nSecondColor=8421504\nIntroRectSize=4\nIntroRectWidth=480\nSizeStep=24\n"
    "TmSizeStep=30\nCounMove=1\nTmColorSizeStep=60\nColorSizeStep=8\nRepeatingColor=1\n"
    "[Rest]\nObjectType=6\nLeft=0\nTop=0\nRight=1024\nBottom=768\nImageRoot=Soak.jpg\n"
    "TmInterval=1500\n",
    // Stripes fading and back.
    "[Settings]\nObjectType=7\nBackColor=3151880\nSmallPause=200\n"
    "[Stripes]\nObjectType=1\nLeft=112\nTop=84\nRight=912\nBottom=684\nColor=2105376\n"
    "SecondColor=12632256\nColumnCount=4\nColumnWidth=16\nTmSizeStep=30\nInvertion=1\n"
    "[Still]\nObjectType=5\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=100\nHeight=100\n"
    "Direction=0\nTmSizeStep=1000\nMode=0\n",
    // Chequerboard zoom, no backdrop.
    "[Zoom]\nObjectType=3\nLeft=0\nTop=0\nRight=1024\nBottom=768\nColor=3158064\n"
    "SecondColor=9474192\nRectMinWidth=20\nRectMaxWidth=200\nTmSizeStep=30\nSizeStep=24\n"
    "CountMove=1\n",
    // Breathing square on a fading background, a repeating picture.
    "[Settings]\nObjectType=7\nBackColor=0\nSmallPause=0\n"
    "[Breathe]\nObjectType=4\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=640\nHeight=560\n"
    "Color=4864554\nSecondColor=11585752\nPolygonMinWidth=120\nPolygonMaxWidth=420\n"
    "TmSizeStep=30\nSizeStep=20\nTmColorSizeStep=30\nColorSizeStep=16\nMode=1\nCounMove=1\n"
    "[Picture]\nObjectType=6\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=400\nHeight=300\n"
    "ImageRoot=Soak.jpg\nTmInterval=1000\nRepeating=1\n",
    // Circle growing, dot round a circle, horizontal stripes.
    "[Settings]\nObjectType=7\nBackColor=16777215\nSmallPause=500\n"
    "[Grow]\nObjectType=5\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=300\nHeight=300\n"
    "Direction=2\nSizeStep=10\nTmSizeStep=30\nMode=1\n"
    "[Orbit]\nObjectType=2\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=800\nHeight=700\n"
    "IntroRectSize=6\nIntroRectWidth=560\nSizeStep=30\nTmSizeStep=30\nMode=1\nCounMove=1\n"
    "TmColorSizeStep=30\nColorSizeStep=16\n"
    "[Bands]\nObjectType=1\nLeft=0\nTop=0\nRight=1024\nBottom=768\nColor=0\nSecondColor=16777215\n"
    "ColumnCount=6\nColumnWidth=20\nTmSizeStep=30\nHorizontal=1\n",
};
