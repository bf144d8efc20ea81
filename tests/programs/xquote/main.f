C     Constants as real code writes them: double-quoted text with ""
C     for a quote and with apostrophes inside, and Hollerith edit
C     descriptors in FORMAT statements.  Neither may lose its case, its
C     "!" or its blanks, and a "!" after them still begins a comment.
      program xquote
      character*40 greet, quote, mixed
      character*200 long
      character*1 excl
      integer i, n
      greet = "Hello, World!"                ! a comment after it
      quote = "She said ""it's fine"" twice"
      mixed = "it's" // ' and "that"' // "!"
      excl = "!"
      write (*, '(A)') greet
      write (*, '(A)') quote
      write (*, '(A)') mixed
      n = 0
      do i = 1, len(greet)
         if (greet(i:i) .eq. excl) n = n + 1
      end do
      write (*, "(A, I2)") " marks in the greeting:", n
      if (quote(1:3) .eq. "She") write (*, "('case kept, ""', A, '""')")
     &   quote(1:3)
      write (*, 10)
   10 format (1x, 13hHollerith: ok, 1x, 11hno comment!, 1x, 6hit's a)
      write (*, 20) n
   20 format (17h Lower Case Kept:, i3/7h!!!!!!!)
      write (*, 30)
   30 format(/5h  a b,4h c d,6h e f  /, 1h!)
C     A double-quoted constant continued onto the next line takes the
C     blanks that pad its first line to column 132, as an apostrophe
C     constant does; so does a Hollerith count that runs past the end
C     of its line.
      long = "a continued ""text"", it's
     &  on! here"
      write (*, '(A, I4)') ' on! at', index(long, 'on!')
      write (*, '(A)') long(1:24)
      write (*, 40)
   40 format (1x, 8hab!c
     &, 3hxyz)
      end
