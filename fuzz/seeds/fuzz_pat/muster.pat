;; Schraffuren in Millimetern
*ANSI31, Eisen, Backstein, Mauerwerk
45, 0,0, 0,3.175
*ZIEGEL, Ziegel im Verband
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
*GESTRICHELT, Strich und Punkt
30, 1.5,-2, 0,5, 4,-1,0,-1
*KARO
0, 0,0, 0,10
90, 0,0, 0,10
*LEER
